/*
 * Runs uninstall::RunUninstaller against an in-memory machine on which UninstallScene has laid
 * down an installation. The tests check exit codes, what is removed or kept, the log it writes,
 * and the dialogs and progress window it shows. Every run goes through the fixture's Run, which
 * takes a fresh platform::Machine view of the same memory machine, so several runs in one test see
 * each other's effects in turn. Dialog answers are queued on machine.dialogs before a run and
 * taken in order, and the RecordingWindow keeps the progress window's texts across all runs of a
 * test.
 */
#include "uninstall/Uninstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UninstallScene.h"
#include "support/MachineSnapshot.h"
#include "uninstall/UninstallTexts.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// The installation folder every test lays down and checks; Removed and the expected log and
// message lines are built from it.
constexpr const char* kDir = "C:\\Program Files\\Mirel\\Koralink";
// Where the installation was made from: the medium's drive.
constexpr const char* kMediumDir = "D:";

// Records the progress window's calls in order as plain strings: "open: " plus the caption, each
// status text, then "close"; progress counts are dropped. An empty record means the window never
// opened, which the silent and preview modes must keep.
class RecordingWindow : public uninstall::ProgressWindow {
public:
    void Open(std::string_view caption) override { shown.push_back("open: " + std::string(caption)); }
    void ShowStatus(std::string_view text) override { shown.push_back(std::string(text)); }
    void ShowProgress(std::size_t, std::size_t) override {}
    void Close() override { shown.push_back("close"); }
    std::vector<std::string> shown;
};

class UninstallerTest : public ::testing::Test, public UninstallScene {
protected:
    // The plan defaults to an empty one, and EnglishUninstallerTest passes its own; afterwards the
    // machine reports in.Program() as the running program's path.
    explicit UninstallerTest(const InstallPlan& plan = {}) : in(Install(kDir, plan)) {
        machine.system.programPath = in.Program();
    }

    // Each call builds a new platform::Machine over the same memory machine and the same window,
    // so a second Run starts from what the first left behind.
    int Run(std::vector<std::string> arguments = {}) {
        platform::Machine m = machine.Machine();
        return uninstall::RunUninstaller(m, arguments, window);
    }

    // Judged by the main executable alone, since other files, such as the kept settings file, may
    // stay after a full removal.
    bool Removed() const { return !machine.files.Has(std::string(kDir) + "\\koralink.exe"); }

    Installed in;
    RecordingWindow window;
};

TEST_F(UninstallerTest, SilentRemovalAsksNothingAndLogsEachItem) {
    const int code = Run({"/S", "/LOG=C:\\removal.log"});

    EXPECT_EQ(code, uninstall::kExitRemoved);
    EXPECT_TRUE(machine.dialogs.Shown().empty());
    EXPECT_TRUE(window.shown.empty());
    EXPECT_TRUE(Removed());
    EXPECT_TRUE(machine.files.Has(std::string(kDir) + "\\koralink.ini")) << "the user's data stays";
    const std::string log = machine.files.Contents("C:\\removal.log");
    // Log lines end in CRLF and each item names its outcome, so whole "removed:" and "kept:" lines
    // can be searched for; the last line carries the exit code, 0 here for kExitRemoved.
    EXPECT_NE(log.find("removed: C:\\Program Files\\Mirel\\Koralink\\koralink.exe\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("kept: C:\\Program Files\\Mirel\\Koralink\\koralink.ini (your settings)\r\n"),
              std::string::npos);
    EXPECT_TRUE(log.ends_with("exit code: 0\r\n"));
}

// The preview changes nothing and its log ends with the report the removal
// then writes, line for line; each file it names as deleted is gone after
// the removal, and each file the removal took away is named.
TEST_F(UninstallerTest, APreviewChangesNothingAndTheRemovalDoesWhatItSaid) {
    // The snapshot is taken before the preview, and the preview's own log is deleted before
    // comparing, because that log is the one file the preview may write.
    const MachineSnapshot before = Snapshot(machine);
    EXPECT_EQ(Run({"/WHATIF", "/LOG=C:\\preview.log"}), uninstall::kExitRemoved);
    const std::string preview = machine.files.Contents("C:\\preview.log");
    machine.files.RemoveFile("C:\\preview.log");
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
    EXPECT_TRUE(machine.dialogs.Shown().empty());
    EXPECT_TRUE(window.shown.empty());

    EXPECT_EQ(Run({"/S", "/LOG=C:\\removal.log"}), uninstall::kExitRemoved);
    const std::string removal = machine.files.Contents("C:\\removal.log");
    // The preview log is the plan followed by the same report the removal writes, so the removal's
    // log must be its exact tail.
    ASSERT_TRUE(preview.ends_with(removal)) << preview << "\n---\n" << removal;
    std::vector<std::string> deleted;
    // Splits the preview on CRLF and keeps the path of each "delete file: " line; 13 is that
    // prefix's length. A last line without CRLF is not looked at.
    for (std::size_t at = 0, end; (end = preview.find("\r\n", at)) != std::string::npos; at = end + 2)
        if (const std::string line = preview.substr(at, end - at); line.starts_with("delete file: "))
            deleted.push_back(line.substr(13));
    EXPECT_FALSE(deleted.empty());
    for (const std::string& path : deleted) EXPECT_FALSE(machine.files.Has(path)) << path;
    // A "- " line with " attributes " is taken as a file present before; if the path still exists
    // it only changed, otherwise the preview must have named it in a delete file, delete folder or
    // move line.
    for (const std::string& difference : Differences(before, Snapshot(machine))) {
        const auto attributes = difference.find(" attributes ");
        if (!difference.starts_with("- ") || attributes == std::string::npos) continue;
        const std::string path = difference.substr(2, attributes - 2);
        if (machine.files.Has(path)) continue;  // changed, not removed
        const bool named = preview.find("delete file: " + path + "\r\n") != std::string::npos ||
                           preview.find("delete folder: " + path + "\r\n") != std::string::npos ||
                           preview.find("move: " + path + " -> ") != std::string::npos;
        EXPECT_TRUE(named) << path << "\n" << preview;
    }
}

// Each malformed command line gives kExitBadCommandLine: an unknown switch, a repeated /S or
// /NORESTART, an empty or relative log path, a device name as the log, and /WHATIF without a log.
TEST_F(UninstallerTest, ExitCodesOfTheCommandLineAndOfAMissingLog) {
    EXPECT_EQ(Run({"/X"}), uninstall::kExitBadCommandLine);
    EXPECT_EQ(Run({"/S", "/S"}), uninstall::kExitBadCommandLine);
    EXPECT_EQ(Run({"/LOG="}), uninstall::kExitBadCommandLine);
    EXPECT_EQ(Run({"/S", "/LOG=removal.log"}), uninstall::kExitBadCommandLine) << "a full path, as setup's /LOG";
    EXPECT_EQ(Run({"/S", "/LOG=C:\\CON"}), uninstall::kExitBadCommandLine);
    EXPECT_EQ(Run({"/S", "/NORESTART", "/NORESTART"}), uninstall::kExitBadCommandLine);
    EXPECT_EQ(Run({"/WHATIF"}), uninstall::kExitBadCommandLine) << "the preview goes to its log";
    // Of the seven runs above, only {"/X"} and {"/LOG="} carry neither /S nor /WHATIF, so exactly
    // two messages reach the screen.
    EXPECT_EQ(machine.dialogs.Shown().size(), 2u) << "/S and /WHATIF keep even that message off the screen";
    EXPECT_FALSE(Removed());

    // Without the installation's log the uninstaller finds nothing to remove; the lower-case "/s"
    // is accepted, not refused as a bad switch.
    machine.files.RemoveFile(in.Log());
    EXPECT_EQ(Run({"/s"}), uninstall::kExitNothingToRemove);
    EXPECT_FALSE(Removed());
}

TEST_F(UninstallerTest, AskedThroughTheWindowsItRemovesAndNamesWhatStayed) {
    // The two answers go in order to the remove-or-repair question and the data question; the
    // third dialog shown is the closing message.
    machine.dialogs.Answer({platform::mrYes, platform::mrNo});

    EXPECT_EQ(Run(), uninstall::kExitRemoved);

    ASSERT_EQ(machine.dialogs.Shown().size(), 3u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Удалить Koralink 5.0 с компьютера или восстановить его установку?");
    EXPECT_EQ(machine.dialogs.Shown()[1].buttons[0].caption, "&Оставить данные") << "keeping is the default";
    const std::string& closing = machine.dialogs.Shown()[2].text;
    EXPECT_TRUE(closing.starts_with("Koralink 5.0 удалён с компьютера.")) << closing;
    // The closing message lists what stayed by full path, here the settings file.
    EXPECT_NE(closing.find(std::string(kDir) + "\\koralink.ini"), std::string::npos) << closing;
    // The progress window opens with the removal caption and is closed last, after all status
    // lines.
    EXPECT_EQ(window.shown.front(), "open: Удаление Koralink 5.0");
    EXPECT_EQ(window.shown.back(), "close");
    EXPECT_TRUE(Removed());
}

// A program of the product that holds a file open, outside the product's
// windows the uninstaller closes: the file goes when Windows next starts, in
// each mode, and the exit code and the closing message say so.
TEST_F(UninstallerTest, AFileInUseMakesARestartCompleteTheRemoval) {
    const std::string program = std::string(kDir) + "\\koralink.exe";
    machine.files.Lock(program);

    // /NORESTART does not hide the need: a locked file still ends the run with kExitRestartNeeded,
    // and the log's last line gives the code as 3010.
    EXPECT_EQ(Run({"/S", "/NORESTART", "/LOG=C:\\removal.log"}), uninstall::kExitRestartNeeded);
    const std::string log = machine.files.Contents("C:\\removal.log");
    // The locked file is logged as removed at restart, with its reason in parentheses, not as a
    // failure.
    EXPECT_NE(log.find("removed at restart: " + program + " (in use: removed when Windows next starts)\r\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(log.ends_with("exit code: 3010\r\n")) << log;
}

TEST_F(UninstallerTest, ThroughTheWindowsARestartIsAskedForWithoutAWarning) {
    const std::string program = std::string(kDir) + "\\koralink.exe";
    machine.files.Lock(program);
    machine.dialogs.Answer({platform::mrYes, platform::mrNo});

    // The same two answers as a plain removal; the locked file changes only the exit code and the
    // closing message.
    EXPECT_EQ(Run(), uninstall::kExitRestartNeeded);

    ASSERT_EQ(machine.dialogs.Shown().size(), 3u);
    const auto& closing = machine.dialogs.Shown()[2];
    // The closing message stays an Information dialog, and its text adds the restart request and
    // the list of files left for the next start.
    EXPECT_EQ(closing.type, platform::DialogType::Information);
    EXPECT_TRUE(closing.text.starts_with("Koralink 5.0 удалён с компьютера.")) << closing.text;
    EXPECT_NE(closing.text.find("Чтобы завершить удаление, перезагрузите компьютер."), std::string::npos)
        << closing.text;
    EXPECT_NE(closing.text.find("Будет удалено при следующем запуске Windows:\n" + program), std::string::npos)
        << closing.text;
}

class EnglishUninstallerTest : public UninstallerTest {
protected:
    // The same installation made in English; the uninstaller's texts follow it.
    EnglishUninstallerTest() : UninstallerTest({"5.0", true, false, false, "English"}) {}
};

TEST_F(EnglishUninstallerTest, SpeaksTheLanguageOfTheInstallationToTheEnd) {
    machine.dialogs.Answer({platform::mrYes, platform::mrNo});

    EXPECT_EQ(Run(), uninstall::kExitRemoved);

    ASSERT_EQ(machine.dialogs.Shown().size(), 3u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Remove Koralink 5.0 or repair it?");
    EXPECT_EQ(machine.dialogs.Shown()[0].title, "Confirm");
    // The language file itself is removed, yet the closing message shown after that is still in
    // English.
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\English.lng"));
    EXPECT_TRUE(machine.dialogs.Shown()[2].text.starts_with("Koralink 5.0 has been removed.\n\nLeft in place:"))
        << machine.dialogs.Shown()[2].text;
}

// Three repair cases on one machine: setup present and started, present but failing to start, and
// missing; then the install source erased from the uninstall entry.
TEST_F(UninstallerTest, RepairStartsSetupFromTheMediumOrSaysWhyNot) {
    const std::string setup = std::string(kMediumDir) + "\\setup.exe";
    const std::vector<std::string> repair = {"/LOG=C:\\repair.log"};
    machine.files.AddFile(setup, "setup");
    // kRepairAnswer answers the first question; setup is opened through the shell, and the run
    // counts as kExitRemoved though nothing is removed.
    machine.dialogs.Answer({uninstall::kRepairAnswer});
    EXPECT_EQ(Run(repair), uninstall::kExitRemoved);
    EXPECT_EQ(machine.shell.opened, std::vector<std::string>{setup});
    EXPECT_FALSE(Removed());

    // The medium is there, but the shell does not start its setup program.
    machine.shell.failOpen = true;
    machine.dialogs.Answer({uninstall::kRepairAnswer});
    EXPECT_EQ(Run(repair), uninstall::kExitCancelled);
    EXPECT_EQ(machine.dialogs.Shown().back().type, platform::DialogType::Error);
    EXPECT_NE(machine.dialogs.Shown().back().text.find(kMediumDir), std::string::npos);
    // The log holds just the repair line and the exit code, 2 for kExitCancelled.
    EXPECT_EQ(machine.files.Contents("C:\\repair.log"), "repair: " + setup + " did not start\r\nexit code: 2\r\n");
    EXPECT_FALSE(Removed());
    machine.shell.failOpen = false;

    machine.files.RemoveFile(setup);
    machine.dialogs.Answer({uninstall::kRepairAnswer});
    EXPECT_EQ(Run(repair), uninstall::kExitCancelled);
    // A missing setup is never handed to the shell, so the one open from the first case is still
    // the only one.
    EXPECT_EQ(machine.shell.opened.size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown().back().type, platform::DialogType::Error);
    EXPECT_NE(machine.dialogs.Shown().back().text.find(kMediumDir), std::string::npos);
    EXPECT_EQ(machine.files.Contents("C:\\repair.log"), "repair: " + setup + " is missing\r\nexit code: 2\r\n");
    EXPECT_FALSE(Removed());

    // With InstallSource gone from the uninstall entry the medium cannot be located, and the
    // message says the source is unknown.
    machine.registry.DeleteValue(RegRoot::LocalMachine,
                                 "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Koralink 5.0",
                                 "InstallSource");
    machine.dialogs.Answer({uninstall::kRepairAnswer});
    EXPECT_EQ(Run(), uninstall::kExitCancelled);
    EXPECT_TRUE(machine.dialogs.Shown().back().text.starts_with("Неизвестно, откуда был установлен Koralink 5.0"));
    EXPECT_FALSE(Removed());
}

TEST_F(UninstallerTest, ARunningProgramKeptOpenCancelsTheRemoval) {
    // A desktop window with handle 7, class "TKLForm1" and the product's caption.
    machine.desktop.windows.push_back({7, "TKLForm1", "Mirel Koralink"});
    // Three answers are queued; the run ends in kExitCancelled with the window still there and
    // nothing removed.
    machine.dialogs.Answer({platform::mrYes, platform::mrNo, platform::mrNo});
    EXPECT_EQ(Run(), uninstall::kExitCancelled);
    EXPECT_FALSE(Removed());

    // In silent mode nothing is asked: the window is asked to close, and one that stays open
    // cancels the removal.
    machine.desktop.windowsCloseWhenAsked = false;
    EXPECT_EQ(Run({"/S"}), uninstall::kExitCancelled) << "a program that does not close";
    EXPECT_FALSE(Removed());

    machine.desktop.windowsCloseWhenAsked = true;
    EXPECT_EQ(Run({"/S"}), uninstall::kExitRemoved);
    // Two close requests in total over the three runs; the last run, whose window closes when
    // asked, goes on to the removal.
    EXPECT_EQ(machine.desktop.closeRequests.size(), 2u);
    EXPECT_TRUE(Removed());
}

}  // namespace
}  // namespace kl::test
