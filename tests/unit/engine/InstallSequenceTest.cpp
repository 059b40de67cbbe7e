/*
 * Runs the whole installation sequence on the in-memory machine from a small medium. It then
 * checks the order of status texts, the screen events around them, the run log, and what landed on
 * disk, in the registry and in the shell. The fixture writes a setup.ini with one folder, one file
 * and one common shortcut, puts the program on the medium and lays out the install targets. Each
 * test may change the fixture's choices or environment before Run. The log is read back through
 * FromAnsi and split into CRLF lines, whose order follows the order in which the steps placed
 * things.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "engine/InstallSequence.h"
#include "support/CodePage.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// The last piece runs to the end of the text even without a terminator, and a trailing CRLF adds
// no empty line: "a\r\nb" gives "a","b", and "a\r\n" gives just "a".
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The whole installation on the in-memory machine, from a small medium.
class InstallSequence : public InstallFixture {
protected:
    InstallSequence() {
        machine.AddProfile("D:\\setup.ini",
                           "[main]\nProductName=Koralink\n"
                           "[directory list]\nd=DATA\\LOG\n"
                           "[file list]\nkoralink.exe=koralink.exe\n"
                           "[common shortcut list]\nkoralink.exe /settings=Настройка\n");
        machine.files.AddFile("D:\\koralink.exe", "program");
        LayInstallTargets(machine, env);
    }
    void Run() { engine::RunInstallSequence(Context(), application); }

    ui::Application application;
};

TEST_F(InstallSequence, StepsRunInTheirOrderAndTheLogListsWhatWasPlaced) {
    // Beyond the status order, every library the sequence loaded must be released by the end
    // (LoadedNow is 0).
    Run();
    EXPECT_EQ(screens.statuses, (std::vector<std::string>{
                                    "Создание папок...",
                                    "Добавление информации в win.ini...",
                                    "Подготовка к установке \"виртуального принтера\"...",
                                    "Создание ярлыков...",
                                    "Добавление в реестр информации для деинсталляции...",
                                    "Регистрация расширений файлов...",
                                    "Установка \"виртуального принтера\"...",
                                }));
    EXPECT_TRUE(screens.finishPage);
    EXPECT_TRUE(screens.wizardVisible);
    EXPECT_FALSE(screens.progressVisible);
    EXPECT_EQ(machine.libraries.LoadedNow(), 0);

    const std::string dir = env.InstallDir;
    const std::string group = env.ProgramsDir + "\\Koralink 5.0";
    const std::vector<std::string> log = LinesOf(FromAnsi(LogText()));
    ASSERT_GE(log.size(), 10u);
    EXPECT_EQ(log[1], "version: Koralink 5.0");
    EXPECT_EQ(log[2], "rootfolder: C:\\Program Files\\Mirel");
    const std::vector<std::string> expectedStart = {
        "folder: " + dir + "\\DATA\\LOG", "folder: " + dir + "\\DATA",       "file: " + dir + "\\koralink.url",
        "file: " + dir + "\\mailto.url",  "file: " + dir + "\\koralink.exe", "folder: " + group,
    };
    // The deeper DATA\LOG is logged before DATA, and the two .url files, which are not in the
    // medium's file list, come before the copied program and the group folder.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.begin() + 9), expectedStart);
    // koralink.ini is the last logged item, so it is written after every other placed file.
    EXPECT_EQ(log.back(), "file: " + dir + "\\koralink.ini");
    EXPECT_NE(std::find(log.begin(), log.end(), "file: " + group + "\\Настройка.lnk"), log.end());
    EXPECT_EQ(machine.files.Contents(dir + "\\koralink.exe"), "program");
    EXPECT_TRUE(machine.registry.KeyExists(RegRoot::LocalMachine,
                                           "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Koralink 5.0"));
}

TEST_F(InstallSequence, TheScreensFollowTheStepsAroundTheRegistryAndThePrinter) {
    Run();
    const auto& events = screens.events;
    // The win.ini status must come directly after a backdrop event.
    const auto winIni = std::find(events.begin(), events.end(), "status: Добавление информации в win.ini...");
    ASSERT_NE(winIni, events.end());
    EXPECT_EQ(*std::prev(winIni), "backdrop");
    const auto printer = std::find(events.begin(), events.end(), "status: Установка \"виртуального принтера\"...");
    ASSERT_NE(printer, events.end());
    // The four events after the printer status alternate backdrop and progress repaint twice.
    const std::vector<std::string> afterPrinter(printer + 1, printer + 5);
    EXPECT_EQ(afterPrinter, (std::vector<std::string>{"backdrop", "repaint progress", "backdrop", "repaint progress"}));
}

TEST_F(InstallSequence, WithoutTheGroupOnlySendToIsMade) {
    // With the start menu, desktop and quick launch links all off, only the SendTo shortcut is
    // made and the program group folder never appears.
    choices.addLinkToStart = choices.addLinkToDeskTop = choices.addLinkToQuickLaunch = false;
    Run();
    ASSERT_EQ(machine.shell.shortcuts.size(), 1u);
    EXPECT_EQ(machine.shell.shortcuts[0].linkPath, env.SendToDir + "\\Koralink.lnk");
    EXPECT_FALSE(machine.files.DirectoryExists(env.ProgramsDir + "\\Koralink 5.0"));
    const std::string log = FromAnsi(LogText());
    // find equal to rfind means ".lnk" occurs at most once in the log.
    EXPECT_EQ(log.find(".lnk"), log.rfind(".lnk")) << log;
    EXPECT_NE(std::find(screens.events.begin(), screens.events.end(), "finish page"), screens.events.end());
}

TEST_F(InstallSequence, AMissingPrinterLibraryEndsTheProgramWithTheLogKept) {
    // Without the printer library the program ends with a stock message box, and the finish page
    // is never reached.
    machine.libraries.Remove("D:\\klprtstp.dll");
    const EndProgram end = EndOf([&] { Run(); });
    EXPECT_EQ(end.message, "Ошибка при загрузке klprtstp.dll");
    EXPECT_EQ(end.box, EndProgram::Box::Stock);
    const std::string log = FromAnsi(LogText());
    EXPECT_NE(log.find("folder: " + env.InstallDir + "\\DATA\\LOG\r\n"), std::string::npos);
    EXPECT_EQ(log.find(".url"), std::string::npos) << "a step after the printer library ran";
    EXPECT_FALSE(screens.finishPage);
}

TEST_F(InstallSequence, TheClientOfTheClientServerEditionLeavesTheServiceAlone) {
    // In the client of the client-server edition the driver service step is skipped, so the
    // missing version library raises no dialog and the run finishes.
    env.clientServer = true;
    choices.server = false;
    choices.client = true;
    machine.libraries.Remove("D:\\krlnkf32.dll");  // not even needed
    Run();
    EXPECT_TRUE(screens.finishPage);
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

}  // namespace
}  // namespace kl::test
