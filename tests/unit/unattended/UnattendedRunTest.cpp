// An unattended installation walks the wizard's own pages with the choices
// of the command line: the same choices as the wizard would hand over, the
// checks of the pages as exit codes, and the install phase to its end.
#include <gtest/gtest.h>

#include "../wizard/WizardFixture.h"
#include "../wizard/WizardWalk.h"
#include "cmdline/RunLog.h"
#include "unattended/Settle.h"
#include "unattended/UnattendedRun.h"

namespace kl::test {
namespace {

using cmdline::ExitCode;

// The fixture adds shell folder 23 and lays a medium of two files for Koralink 5.0 with install
// path Mirel\Koralink and a NeedDiskSpace of 1000.
class UnattendedRun : public WizardFixture {
protected:
    UnattendedRun() {
        machine.shell.shFolder[23] = "C:\\All\\Programs";
        LayTwoFiles(machine,
                    "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=1000\n");
    }
    // Start runs before the wizard and command-line settings go to PrepareInstallation, which logs
    // to C:\run.log and returns an exit code.
    ExitCode Prepare(const cmdline::InstallSettings& settings) {
        Start();
        return unattended::PrepareInstallation(wizard, settings, log);
    }
    std::string LogText() { return machine.files.Contents("C:\\run.log"); }

    // The base class's machine is built before this member, so the log can use its files and
    // system.
    cmdline::RunLog log{machine.files, machine.system, std::string("C:\\run.log")};
};

// Every choice differs from what the wizard would propose: the client of the
// client-server edition, in the medium's second language.
TEST_F(UnattendedRun, TheChoicesOfTheCommandLineBecomeTheWizardsChoices) {
    // The client-server medium and an English.lng profile make both the Client type and the
    // "English" language valid choices.
    MakeClientServer(machine);
    machine.AddProfile("D:\\English.lng", "[SETUP]\n");
    cmdline::InstallSettings settings;
    settings.folder = "C:\\Фирма Мирел\\Факс 5";
    settings.group = "Fax\\Koralink";
    settings.icons = cmdline::Icons{true, true, false};
    settings.fileKinds = FileKindSet{FileKind::Fax, FileKind::PhoneBook};
    settings.language = "English";
    settings.type = cmdline::InstallType::Client;
    // Installed here means every page accepted the choices. The wizard rests on Summary, and
    // copying is left to a separate Install call.
    ASSERT_EQ(Prepare(settings), ExitCode::Installed) << LogText();
    EXPECT_EQ(wizard.CurrentPage(), wizard::Page::Summary) << "ready to install";
    EXPECT_EQ(wizard.Env().InstallDir, "C:\\Фирма Мирел\\Факс 5");

    // Icons{true, true, false} maps in order to the Start menu, desktop and Quick Launch links,
    // and the Client type gives client without server.
    const install::InstallChoices expected{.server = false,
                                           .client = true,
                                           .addLinkToStart = true,
                                           .addLinkToDeskTop = true,
                                           .addLinkToQuickLaunch = false,
                                           .fileKinds = FileKindSet{FileKind::Fax, FileKind::PhoneBook},
                                           .groupName = "Fax\\Koralink",
                                           .language = "English"};
    EXPECT_EQ(wizard.Choices(), expected);

    // What /SAVEINF writes of this wizard gives the same choices again.
    EXPECT_EQ(unattended::SettingsOf(wizard), settings);
}

TEST_F(UnattendedRun, WithoutChoicesTheWizardsProposalsStand) {
    ASSERT_EQ(Prepare({}), ExitCode::Installed) << LogText();
    EXPECT_EQ(wizard.Env().InstallDir, "C:\\Mirel\\Koralink");
    EXPECT_EQ(wizard.Choices().groupName, "Koralink 5.0");
}

// Each row: what the machine or the choices hold, the exit code, and the
// text the run log names it by.
TEST_F(UnattendedRun, WhatWouldStopAUserOnAPageEndsTheRunWithItsCode) {
    // Each row has a description for the trace, a change to the machine or settings, the expected
    // exit code and a text the run log must contain.
    struct Row {
        const char* what;
        std::function<void(MemoryMachine&, cmdline::InstallSettings&)> arrange;
        ExitCode code;
        const char* logged;
    };
    const Row rows[] = {
        /* 0 */ {"a type in the standard edition",
                 [](MemoryMachine&, cmdline::InstallSettings& s) { s.type = cmdline::InstallType::Client; },
                 ExitCode::BadCommandLine, "/TYPE"},
        /* 1 */
        {"a language not in the list", [](MemoryMachine&, cmdline::InstallSettings& s) { s.language = "Klingon"; },
         ExitCode::BadCommandLine, "/LANG"},
        /* 2 */
        {"version 4 in the chosen folder",
         [](MemoryMachine& m, cmdline::InstallSettings& s) {
             // win.ini records version 4.5 at C:\FAX. The chosen "C:\fax" differs only in case and
             // is still refused as that installation's folder.
             m.profiles.SetWinIni("Mirel", "Version", "4.5");
             m.profiles.SetWinIni("Mirel", "Path", "C:\\FAX");
             s.folder = "C:\\fax";
         },
         ExitCode::ChoicesRefused, "version 4"},
        /* 3 */
        {"too little space", [](MemoryMachine& m, cmdline::InstallSettings&) { m.files.SetFreeBytes('c', 999); },
         ExitCode::ChoicesRefused, "too little free space"},
        /* 4 */
        {"a running program of the product",
         [](MemoryMachine& m, cmdline::InstallSettings&) {
             // A window of class TKLForm1 stands for a running program of the product. Without
             // closeApplications the run ends Cancelled and logs the class.
             m.desktop.windows.push_back({7, "TKLForm1", "Mirel Koralink"});
         },
         ExitCode::Cancelled, "TKLForm1"},
        /* 5 */
        {"Program Files itself",
         [](MemoryMachine& m, cmdline::InstallSettings& s) {
             // ProgramFilesDir in the registry tells the check which folder is the common Program
             // Files folder, so the same path as the install folder is refused.
             m.registry.Set(platform::RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                            "ProgramFilesDir", "C:\\Program Files");
             s.folder = "C:\\Program Files";
         },
         ExitCode::ChoicesRefused, "check: Папка C:\\Program Files — общая папка Windows"},
        /* 6 */
        {"a drive's root", [](MemoryMachine&, cmdline::InstallSettings& s) { s.folder = "C:\\"; },
         ExitCode::ChoicesRefused, "check: C:\\ — корень диска"},
        /* 7 */
        {"a folder in the Windows folder",
         [](MemoryMachine&, cmdline::InstallSettings& s) { s.folder = "C:\\WINDOWS\\system32\\x"; },
         ExitCode::ChoicesRefused, "check: Папка C:\\WINDOWS\\system32\\x принадлежит Windows"},
    };
    // Each row builds its own machine rather than the fixture's, so what one row arranges never
    // reaches the next.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE(std::string("row ") + std::to_string(row) + ": " + rows[row].what);
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=1000\n", 3);
        cmdline::InstallSettings settings;
        // The arrangement runs before StartedWizard, so the wizard's pages see the changed machine
        // and settings.
        rows[row].arrange(m, settings);
        StartedWizard started(m);
        cmdline::RunLog rowLog(m.files, m.system, std::string("C:\\run.log"));
        EXPECT_EQ(unattended::PrepareInstallation(started.wizard, settings, rowLog), rows[row].code);
        EXPECT_NE(m.files.Contents("C:\\run.log").find(rows[row].logged), std::string::npos)
            << m.files.Contents("C:\\run.log");
        // A refused run has copied nothing and shown no dialog: its outcome is only the exit code
        // and the log line.
        EXPECT_FALSE(m.files.Has("C:\\Mirel\\Koralink\\install.log")) << "nothing installed";
        EXPECT_TRUE(m.dialogs.Shown().empty()) << "no dialog";
    }
}

// Nobody is there to ask: whoever named a folder that holds other files
// wants the product there, and the log says so.
TEST_F(UnattendedRun, AFolderHoldingOtherFilesIsTakenWithALogLine) {
    // A file that is not from the product makes C:\Data a folder holding other files. The wizard
    // would ask about it, but here the question and its answer go to the log.
    machine.files.AddFile("C:\\Data\\notes.txt", "notes");
    cmdline::InstallSettings settings;
    settings.folder = "C:\\Data";
    ASSERT_EQ(Prepare(settings), ExitCode::Installed) << LogText();
    EXPECT_EQ(wizard.CurrentPage(), wizard::Page::Summary);
    EXPECT_EQ(wizard.Env().InstallDir, "C:\\Data");
    EXPECT_TRUE(machine.dialogs.Shown().empty());
    // The logged question keeps the wizard's own text and ends with " -> yes" and CR LF.
    EXPECT_NE(LogText().find("question: В папке C:\\Data уже есть файлы, и это не прежняя установка Koralink. "
                             "Установить программу в эту папку? -> yes\r\n"),
              std::string::npos)
        << LogText();
}

TEST_F(UnattendedRun, AllowedToCloseThemTheRunGoesPastRunningPrograms) {
    // This is the same running window that makes row 4 end Cancelled, but closeApplications lets
    // the run continue past it.
    machine.desktop.windows.push_back({7, "TKLForm1", "Mirel Koralink"});
    cmdline::InstallSettings settings;
    settings.closeApplications = true;
    EXPECT_EQ(Prepare(settings), ExitCode::Installed) << LogText();
}

TEST_F(UnattendedRun, TheInstallPhaseRunsToItsEndAndCountsFilesThatCouldNotBeCopied) {
    // The phase runs twice, once with every copy succeeding and once with a copy of readme.txt
    // failing.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "one copy fails" : "every copy succeeds");
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        LayTwoFiles(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n");
        // A failed copy does not stop the phase: Install still finishes, installed stays true, and
        // the code becomes InstalledPartly.
        if (failing) m.files.FailCopyTo("C:\\Mirel\\Koralink\\readme.txt");
        StartedWizard started(m);
        cmdline::RunLog rowLog(m.files, m.system, std::string("C:\\run.log"));
        std::vector<std::string> steps;
        // onStatus collects each status text the phase reports. The first must be the
        // folder-creation step.
        started.wizard.onStatus = [&](const std::string& text) { steps.push_back(text); };
        ASSERT_EQ(unattended::PrepareInstallation(started.wizard, {}, rowLog), ExitCode::Installed);
        EXPECT_EQ(unattended::Install(started.wizard, rowLog),
                  failing ? ExitCode::InstalledPartly : ExitCode::Installed);
        EXPECT_TRUE(started.wizard.Installed());
        EXPECT_EQ(m.files.Contents("C:\\Mirel\\Koralink\\koralink.exe"), "MZ program");
        EXPECT_TRUE(m.files.Has("C:\\Mirel\\Koralink\\install.log"));
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), "Создание папок...");
    }
}

// A program that holds a file of the product open, shared with nobody: the
// new file waits beside it for the next start of Windows, the run says that
// a restart completes it, and a file that could not be copied at all wins
// over the restart.
TEST_F(UnattendedRun, AFileInUseIsReplacedAtTheNextStartAndARestartIsAskedFor) {
    struct Row {
        const char* what;
        bool held;
        bool failing;
        ExitCode code;
    };
    // The held row expects RestartNeeded, but once another copy also fails, InstalledPartly takes
    // precedence.
    const Row rows[] = {
        /* 0 */ {"nothing held", false, false, ExitCode::Installed},
        /* 1 */ {"the program held", true, false, ExitCode::RestartNeeded},
        /* 2 */ {"the program held, another copy fails", true, true, ExitCode::InstalledPartly},
    };
    const std::string program = "C:\\Mirel\\Koralink\\koralink.exe";
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + r.what);
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        LayTwoFiles(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n");
        // An older koralink.exe is already in place. Lock holds it open so the new one cannot be
        // written over it.
        m.files.AddFile(program, "MZ old program");
        if (r.held) m.files.Lock(program);
        if (r.failing) m.files.FailCopyTo("C:\\Mirel\\Koralink\\readme.txt");
        StartedWizard started(m);
        cmdline::RunLog rowLog(m.files, m.system, std::string("C:\\run.log"));
        ASSERT_EQ(unattended::PrepareInstallation(started.wizard, {}, rowLog), ExitCode::Installed);

        EXPECT_EQ(unattended::Install(started.wizard, rowLog), r.code);

        const std::string runLog = m.files.Contents("C:\\run.log");
        // The run log mentions the restart only when the program was held.
        const bool restart = runLog.find("a restart completes the installation") != std::string::npos;
        EXPECT_EQ(restart, r.held) << runLog;
        const std::string finish = started.wizard.Label6.Caption();
        EXPECT_EQ(finish.find("Чтобы завершить установку, перезагрузите компьютер.") != std::string::npos, r.held)
            << finish;
        // The finish page's run-program box is cleared when a restart is needed, because the
        // program on disk is still the old one.
        EXPECT_EQ(started.wizard.RunProgCBx.Checked(), !r.held) << "the program is not started half replaced";
        const std::string log = m.files.Contents("C:\\Mirel\\Koralink\\install.log");
        EXPECT_NE(log.find("file: " + program + "\r\n"), std::string::npos) << log;
        // install.log records the final path and never the waiting .klnew name, so a later removal
        // finds the file where it will be.
        EXPECT_EQ(log.find(".klnew"), std::string::npos) << "the log names the file where it will be: " << log;
        EXPECT_EQ(m.files.PendingReplacements().size(), r.held ? 1u : 0u);

        // Restart performs the pending replacements. Afterwards the program holds the new contents
        // and the .klnew file is gone, whether or not it was held.
        m.files.Restart();
        EXPECT_EQ(m.files.Contents(program), "MZ program");
        EXPECT_FALSE(m.files.Has(program + ".klnew")) << "moved into place";
    }
}

// The file kinds an unattended run registers, and /SAVEINF writes, are those
// the wizard's installation registers, hidden boxes included: with the
// wizard's ticks and with /TYPES naming all seven.
TEST_F(UnattendedRun, FileKindsAreThoseTheInstallationRegisters) {
    // Each row gives the edition, an optional type and whether KLA and MIX end up registered. The
    // rows show KLA with voice and no type, or with the server, and MIX wherever voice is on.
    struct Row {
        const char* what;
        bool voice;
        std::optional<cmdline::InstallType> type;  // given: the client-server edition
        bool scripts;                              // KLA registered
        bool voicePacks;                           // MIX registered
    };
    const Row rows[] = {
        {"voice edition", true, std::nullopt, true, true},
        {"without voice", false, std::nullopt, false, false},
        {"without voice, client-server server (KLA box hidden)", false, cmdline::InstallType::Server, true, false},
        {"voice, client-server client", true, cmdline::InstallType::Client, false, true},
    };
    for (const Row& row : rows) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (named ? ", /TYPES naming all" : ", the wizard's ticks"));
            MemoryMachine m;
            LayMedium(m,
                      std::string("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n"
                                  "NeedDiskSpace=1000\nVoiceVersion=") +
                          (row.voice ? "1" : "0") + "\n",
                      3);
            // A given type only makes sense on a client-server medium, so such rows convert it
            // first.
            if (row.type) MakeClientServer(m);
            cmdline::InstallSettings settings;
            settings.type = row.type;
            // When named, every one of the seven kinds is requested, including those the row's
            // edition does not offer.
            if (named)
                settings.fileKinds =
                    FileKindSet{FileKind::Fax,      FileKind::CoverPage, FileKind::LogBook,     FileKind::PhoneBook,
                                FileKind::Schedule, FileKind::VoicePack, FileKind::RemoteScript};
            StartedWizard started(m);
            cmdline::RunLog rowLog(m.files, m.system, std::string("C:\\run.log"));
            ASSERT_EQ(unattended::PrepareInstallation(started.wizard, settings, rowLog), ExitCode::Installed);
            // SettingsOf reads back what /SAVEINF would write. It must list the kinds the wizard
            // registers, including the boxes the wizard hides.
            const cmdline::InstallSettings saved = unattended::SettingsOf(started.wizard);
            ASSERT_TRUE(saved.fileKinds.has_value());
            EXPECT_TRUE(saved.fileKinds->Has(FileKind::Fax));
            EXPECT_EQ(saved.fileKinds->Has(FileKind::RemoteScript), row.scripts);
            EXPECT_EQ(saved.fileKinds->Has(FileKind::VoicePack), row.voicePacks);
            if (named) {
                EXPECT_EQ(started.wizard.Choices().fileKinds.Has(FileKind::RemoteScript), row.scripts);
                const std::string logged = m.files.Contents("C:\\run.log");
                // When every kind is named but KLA is not offered, the log states that it was
                // dropped.
                EXPECT_EQ(logged.find("KLA is not offered here") != std::string::npos, !row.scripts) << logged;
            }
        }
    }
}

// Choices alone, with no silence mode, are a CommandLineError. With VerySilent they become
// InstallSettings that keep the given folder.
TEST_F(UnattendedRun, ChoicesAreForARunWithoutTheWizard) {
    cmdline::UnattendedOptions options;
    options.choices.folder = "C:\\Fax";
    EXPECT_TRUE(std::holds_alternative<cmdline::CommandLineError>(
        unattended::SettleChoices(options, machine.files, machine.profiles)));
    options.silence = cmdline::Silence::VerySilent;
    const auto settled = unattended::SettleChoices(options, machine.files, machine.profiles);
    ASSERT_TRUE(std::holds_alternative<cmdline::InstallSettings>(settled));
    EXPECT_EQ(std::get<cmdline::InstallSettings>(settled).folder, "C:\\Fax");
}

}  // namespace
}  // namespace kl::test
