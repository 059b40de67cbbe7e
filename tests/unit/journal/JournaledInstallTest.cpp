#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "../trust/MediumOnDisk.h"
#include "base/EndProgram.h"
#include "engine/InstallSequence.h"
#include "engine/JournaledInstall.h"
#include "journal/JournaledMachine.h"
#include "support/CodePage.h"
#include "support/MachineSnapshot.h"

namespace kl::test {
namespace {

using journal::Unrestored;
using platform::RegRoot;
namespace attr = platform::attr;

// What an earlier installation into the same folder left: its log naming
// its shortcut, its settings, a read-only program, a service file to
// convert, its registry and win.ini values; and an older system library.
void LayOutEarlierInstallation(MemoryMachine& machine, const config::Environment& env) {
    const std::string dir = env.InstallDir;
    const std::string oldLink = env.DesktopDir + "\\Koralink 4.lnk";
    machine.files.AddFile(oldLink, "old shortcut", attr::Archive | attr::Hidden);
    machine.files.AddFile(dir + "\\install.log", ToAnsi("start: old\r\nfile: " + oldLink + "\r\n"));
    machine.files.AddFile(dir + "\\koralink.ini", "[User]\r\nName=Ivanov\r\n");
    machine.files.AddFile(dir + "\\koralink.exe", "old program", attr::Archive | attr::ReadOnly);
    machine.files.AddFile(dir + "\\service\\korlnk1.kls", std::string(88, 'S'));
    machine.files.AddFile(env.SystemDir + "\\krlnkf32.dll", "older version library", attr::Archive);
    machine.registry.Set(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Path", "C:\\Koralink4");
    machine.profiles.SetWinIni("Koralink", "Path", "C:\\Koralink4");
    machine.profiles.SetWinIni("Koralink", "Version", "4.5");
}

// The texts of the dialogs shown, a line each: none when none was shown.
std::string TextsOf(const std::vector<ShownDialog>& shown) {
    std::string texts;
    for (const ShownDialog& dialog : shown) texts += dialog.text + "\n";
    return texts;
}

// A whole installation run through the journal.
class JournaledInstall : public InstallFixture {
protected:
    JournaledInstall() { LayOutMedium(machine, env); }

    // Runs the sequence on `onMachine`, with screens of its own.
    void Install(platform::Machine& onMachine) {
        RecordingScreens rowScreens;
        install::InstallContext context = ContextOn(onMachine, env, rowScreens);
        engine::RunInstallSequence(context, application);
    }

    ui::Application application;
};

TEST_F(JournaledInstall, UndoOfAFreshInstallationLeavesTheMachineAsBefore) {
    const MachineSnapshot before = Snapshot(machine);
    journal::JournaledMachine journaled(seam);
    platform::Machine m = journaled.Machine();
    Install(m);
    ASSERT_TRUE(machine.files.Has(env.InstallDir + "\\koralink.ini"));
    EXPECT_EQ(journaled.TheJournal().Undo(), std::vector<Unrestored>{});
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
}

TEST_F(JournaledInstall, UndoOverAnEarlierInstallationBringsBackEveryByteOfIt) {
    LayOutEarlierInstallation(machine, env);
    const MachineSnapshot before = Snapshot(machine);
    journal::JournaledMachine journaled(seam);
    platform::Machine m = journaled.Machine();
    Install(m);
    EXPECT_FALSE(machine.files.Has(env.DesktopDir + "\\Koralink 4.lnk")) << "the old shortcut was removed";
    EXPECT_EQ(machine.files.Contents(env.SystemDir + "\\krlnkf32.dll"), "version library");
    EXPECT_FALSE(machine.files.Has(env.InstallDir + "\\service\\korlnk1.kls")) << "converted";

    EXPECT_EQ(journaled.TheJournal().Undo(), std::vector<Unrestored>{});
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
}

// The journal changes nothing of what the installation does: the same
// installation with and without it leaves equal machines once committed.
TEST_F(JournaledInstall, ACommittedInstallationEqualsOneWithoutJournal) {
    LayOutEarlierInstallation(machine, env);
    journal::JournaledMachine journaled(seam);
    platform::Machine m = journaled.Machine();
    Install(m);
    journaled.TheJournal().Commit();
    const MachineSnapshot committed = Snapshot(machine);
    EXPECT_FALSE(machine.files.Has(machine.system.tempDir + "\\KlUndo"));
    EXPECT_EQ(machine.dialogs.Shown().size(), 1u) << "the read-only program is not replaced, and says so";

    MemoryMachine plain;
    LayOutMedium(plain, env);
    LayOutEarlierInstallation(plain, env);
    platform::Machine plainSeam = plain.Machine();
    Install(plainSeam);
    EXPECT_EQ(Differences(Snapshot(plain), committed), std::vector<std::string>{});
}

enum class Outcome { Succeeds, Fails, Ends };

struct FaultRow {
    const char* fault;
    std::function<void(MemoryMachine&, const config::Environment&)> inject;
    Outcome outcome;
    const char* step;          // the status shown when it failed
    std::string subject = "";  // the file or registry key its message names first
    // When the program ends: the last message shown and its title; none
    // when empty.
    const char* lastMessage = "";
    const char* title = "";
};

// A fault at each kind of step: the installation either goes on past it
// (and succeeds), fails at the step named, or ends the program; a failure
// undone, and an ended program, leave the machine as it was before.
TEST_F(JournaledInstall, EachFaultEndsNamedAndUndoneOrIsGonePast) {
    const std::string dir = env.InstallDir;
    const FaultRow rows[] = {
        /* 0 */ {"read-only install.log",
                 [&](MemoryMachine& m, auto&) { m.files.SetAttributes(dir + "\\install.log", attr::ReadOnly); },
                 Outcome::Fails, "Создание папок...", dir + "\\install.log"},
        /* 1 */
        {"settings file cannot be opened", [&](MemoryMachine& m, auto&) { m.files.FailOpen(dir + "\\koralink.ini"); },
         Outcome::Fails, "Регистрация расширений файлов...", dir + "\\koralink.ini"},
        /* 2 */
        {"third write fails", [](MemoryMachine& m, auto&) { m.files.FailWriteNumber(3); }, Outcome::Fails,
         "Создание папок...", dir + "\\install.log"},
        /* 3 */
        // The count of the shared file copied into the system folder is the
        // first thing written there after the product key's own message.
        {"HKEY_LOCAL_MACHINE denied", [](MemoryMachine& m, auto&) { m.registry.Deny(RegRoot::LocalMachine); },
         Outcome::Fails, "Копируется файл: C:\\WINDOWS\\system32\\krlnkf32.dll", "HKEY_LOCAL_MACHINE\\"},
        /* 4 */
        {"HKEY_CLASSES_ROOT denied", [](MemoryMachine& m, auto&) { m.registry.Deny(RegRoot::ClassesRoot); },
         Outcome::Fails, "Регистрация расширений файлов...", "HKEY_CLASSES_ROOT\\"},
        /* 5 */
        {"copy refused", [&](MemoryMachine& m, auto&) { m.files.FailCopyTo(dir + "\\koralink.exe"); },
         Outcome::Succeeds, ""},
        /* 6 */
        {"win.ini not written", [](MemoryMachine& m, auto&) { m.profiles.FailWinIniWrites(5); }, Outcome::Succeeds, ""},
        /* 7 */
        {"no printer library", [](MemoryMachine& m, auto&) { m.libraries.Remove("D:\\klprtstp.dll"); }, Outcome::Ends,
         "", "",
         "Ошибка при загрузке klprtstp.dll\n\nУстановка отменена, компьютер возвращён в состояние до установки. "
         "Удалённую службу драйвера вернуть нельзя.",
         "Error"},
        /* 8 */
        {"no version library", [](MemoryMachine& m, auto&) { m.libraries.Remove("D:\\krlnkf32.dll"); }, Outcome::Ends,
         "", "",
         "Ошибка при загрузке krlnkf32.dll\n\nУстановка отменена, компьютер возвращён в состояние до установки.",
         "Ошибка"},
        /* 9 */
        {"printer not installed",
         [](MemoryMachine& m, auto&) {
             auto& printer = m.libraries.Add("D:\\klprtstp.dll");
             printer.entries["PrinterDelete"] = [](auto) { return 1; };
             printer.entries["PrinterInstall"] = [](auto) { return 0; };
         },
         Outcome::Ends, ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const FaultRow& r = rows[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + r.fault);
        MemoryMachine machineOfRow;
        LayOutMedium(machineOfRow, env);
        LayOutEarlierInstallation(machineOfRow, env);
        r.inject(machineOfRow, env);
        const MachineSnapshot before = Snapshot(machineOfRow);
        platform::Machine seamOfRow = machineOfRow.Machine();
        RecordingScreens screensOfRow;
        const install::InstallContext context = ContextOn(seamOfRow, env, screensOfRow);
        journal::JournaledMachine journaled(seamOfRow);

        if (r.outcome == Outcome::Ends) {
            const EndProgram end = EndOf([&] { engine::RunJournaledInstall(context, journaled, application); });
            EXPECT_TRUE(end.message.empty()) << "told twice";
            EXPECT_EQ(Differences(before, Snapshot(machineOfRow)), std::vector<std::string>{});
            const auto& shown = machineOfRow.dialogs.Shown();
            if (*r.lastMessage == 0) {
                // The read-only program of the earlier installation says so
                // as it is gone past; nothing else is told.
                ASSERT_EQ(shown.size(), 1u) << TextsOf(shown);
                EXPECT_EQ(shown.back().text.find("Установка отменена"), std::string::npos);
                continue;
            }
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back().text, r.lastMessage);
            EXPECT_EQ(shown.back().title, r.title);
            EXPECT_EQ(shown.back().type, platform::DialogType::Error);
            ASSERT_EQ(shown.back().buttons.size(), 1u);
            EXPECT_EQ(shown.back().buttons[0].result, platform::mrOk);
            continue;
        }
        const std::optional<engine::InstallFailure> failure =
            engine::RunJournaledInstall(context, journaled, application).failure;
        if (r.outcome == Outcome::Succeeds) {
            EXPECT_FALSE(failure.has_value()) << failure->step << " " << failure->message;
            EXPECT_TRUE(screensOfRow.finishPage);
            EXPECT_FALSE(machineOfRow.files.Has(machineOfRow.system.tempDir + "\\KlUndo")) << "backups left";
            continue;
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->step, r.step);
        // The file or key on a line of its own, then the system's message.
        EXPECT_TRUE(failure->message.starts_with(r.subject)) << failure->message;
        EXPECT_NE(failure->message.find('\n'), std::string::npos) << failure->message;
        EXPECT_FALSE(screensOfRow.progressVisible) << "the progress window stays";
        EXPECT_FALSE(screensOfRow.finishPage);
        EXPECT_EQ(journaled.TheJournal().Undo(), std::vector<Unrestored>{});
        EXPECT_EQ(Differences(before, Snapshot(machineOfRow)), std::vector<std::string>{});
    }
}

// The medium's manifest during the copy: a file whose bytes differ from it
// ends the installation naming it, undone to the machine as before; a file
// it does not list is not copied, and only the run log is told; without a
// manifest the same medium installs unchecked.
TEST_F(JournaledInstall, TheManifestsVerdictsOnTheCopiedFiles) {
    const std::vector<std::string> all = {"setup.ini", "koralink.exe", "krlnkf32.dll", "standard.klc"};
    struct Row {
        const char* what;
        std::vector<std::string> listed;  // none: no manifest
        std::string program;              // koralink.exe after the manifest was written
        bool fails;
        int failedCopies;
        std::string note;
    };
    const std::string notListed = "note: not copied: D:\\standard.klc is not in the medium's manifest";
    const Row rows[] = {
        /* 0 */ {"every file as listed", all, "program", false, 0, ""},
        /* 1 */ {"a changed byte", all, "progrAm", true, 0, ""},
        /* 2 */ {"a byte more", all, "program!", true, 0, ""},
        /* 3 */ {"a file not listed", {"setup.ini", "koralink.exe", "krlnkf32.dll"}, "program", false, 1, notListed},
        /* 4 */ {"no manifest, a changed byte", {}, "progrAm", false, 0, ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        MemoryMachine machineOfRow;
        LayOutMedium(machineOfRow, env);
        config::Environment envOfRow = env;
        if (!r.listed.empty()) envOfRow.manifest = trust::MediumManifest::Parse(ManifestOf(machineOfRow, r.listed));
        machineOfRow.files.AddFile("D:\\koralink.exe", r.program);
        const MachineSnapshot before = Snapshot(machineOfRow);
        platform::Machine seamOfRow = machineOfRow.Machine();
        RecordingScreens screensOfRow;
        const install::InstallContext context = ContextOn(seamOfRow, envOfRow, screensOfRow);
        journal::JournaledMachine journaled(seamOfRow);

        const engine::JournaledResult result = engine::RunJournaledInstall(context, journaled, application);
        const bool noted =
            std::find(screensOfRow.events.begin(), screensOfRow.events.end(), r.note) != screensOfRow.events.end();
        EXPECT_TRUE(r.note.empty() || noted) << "row " << row << ": " << r.what;
        if (!r.fails) {
            ASSERT_FALSE(result.failure) << "row " << row << ": " << result.failure->message;
            EXPECT_EQ(result.outcome.failedCopies, r.failedCopies) << "row " << row;
            EXPECT_EQ(machineOfRow.files.Contents(env.InstallDir + "\\koralink.exe"), r.program) << "row " << row;
            EXPECT_EQ(machineOfRow.files.Has(env.InstallDir + "\\COVER\\standard.klc"), r.failedCopies == 0)
                << "row " << row;
            EXPECT_TRUE(machineOfRow.dialogs.Shown().empty())
                << "row " << row << ": " << TextsOf(machineOfRow.dialogs.Shown());
            continue;
        }
        ASSERT_TRUE(result.failure) << "row " << row << ": " << r.what;
        EXPECT_EQ(result.failure->step, "Копируется файл: " + env.InstallDir + "\\koralink.exe") << "row " << row;
        EXPECT_EQ(result.failure->message,
                  "Файл D:\\koralink.exe не соответствует описи носителя: установочный носитель повреждён.")
            << "row " << row;
        EXPECT_EQ(journaled.TheJournal().Undo(), std::vector<Unrestored>{}) << "row " << row;
        EXPECT_EQ(Differences(before, Snapshot(machineOfRow)), std::vector<std::string>{}) << "row " << row;
    }
}

}  // namespace
}  // namespace kl::test
