#include <gtest/gtest.h>

#include <string>

#include "UninstallFixture.h"
#include "text/CaseFold.h"

namespace kl::test {
namespace {

using platform::RegRoot;
using uninstall::Outcome;

constexpr const char* kDir = "C:\\Program Files\\Mirel\\Koralink";

class RemovalTest : public ::testing::Test, public UninstallScene {};

std::string UninstallKeyOf(const Installed& in) {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + in.productVersion;
}

TEST_F(RemovalTest, RemovesWhatTheInstallationWroteAndKeepsTheSettings) {
    const MemoryRegistry before = machine.registry;
    const Installed in = Install(kDir, "Koralink 5.0");

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
    EXPECT_TRUE(machine.registry == before) << "every registration goes with the installation";
    EXPECT_EQ(machine.profiles.ReadWinIni("Mirel", "Path", "none"), "none");
    EXPECT_EQ(machine.files.FilesBelow(kDir), std::vector<std::string>{std::string(kDir) + "\\koralink.ini"});
    EXPECT_TRUE(Lists(report, Outcome::Kept, "koralink.ini"));
    for (const std::string& gone : {in.Group(), std::string(kSendTo) + "\\Koralink.lnk",
                                    std::string(kDesktop) + "\\Koralink 5.0.lnk", std::string(kSharedLibrary)})
        EXPECT_FALSE(machine.files.Has(gone)) << gone;
    EXPECT_EQ(printerDeletes, 1);
    EXPECT_EQ(serviceRemovals, 1);
    // The running uninstaller went into the temporary folder, to be removed
    // when Windows next starts.
    const std::string moved = machine.system.tempDir + "\\kluninst.exe";
    EXPECT_TRUE(machine.files.Has(moved));
    EXPECT_EQ(machine.files.PendingRemovals().count(text::ToLower(moved)), 1u);
}

TEST_F(RemovalTest, FullRemovalTakesTheUsersDataAndTheFoldersTheInstallationMade) {
    const Installed in = Install(kDir, "Koralink 5.0");
    machine.files.AddFile(std::string(kDir) + "\\DATA\\LOG\\2026.klg", "log book");

    const uninstall::RemovalReport report = Remove(in, true);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
    EXPECT_FALSE(machine.files.Has(kDir));
    EXPECT_FALSE(machine.files.Has("C:\\Program Files\\Mirel"));
    EXPECT_TRUE(machine.files.Has(kProgramFiles));
}

TEST_F(RemovalTest, FileTypeOfAnotherProgramAndTheUsersFileSurvive) {
    const Installed in = Install(kDir, "Koralink 5.0");
    machine.registry.Set(RegRoot::ClassesRoot, ".klx", "", "Viewer.Fax");
    const std::string mine = std::string(kDir) + "\\DATA\\LOG\\mine.txt";
    machine.files.AddFile(mine, "the user's");

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
    EXPECT_EQ(machine.registry.Get(RegRoot::ClassesRoot, ".klx", ""), "Viewer.Fax");
    EXPECT_TRUE(machine.files.Has(mine));
    EXPECT_TRUE(Lists(report, Outcome::Kept, "mine.txt"));
    EXPECT_TRUE(Lists(report, Outcome::Kept, "DATA\\LOG"));
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\OUT"));
}

// Each row adds one line to install.log, and where the line points at
// something, puts a file there that must survive.
struct HostileLine {
    std::string line;    // as written into install.log, before CR LF
    const char* victim;  // a file that must survive; null for none
    Outcome outcome;     // how the line is reported
};

TEST(HostileLog, LinesOutsideTheInstallationTouchNothing) {
    const std::string dir = kDir;
    const HostileLine rows[] = {
        /* 0 */ {"file: C:\\WINDOWS\\win.ini", "C:\\WINDOWS\\win.ini", Outcome::Skipped},
        /* 1 */ {"file: " + dir + "\\..\\..\\Other\\data.dat", "C:\\Program Files\\Other\\data.dat", Outcome::Skipped},
        /* 2 */
        {"file: C:/Program Files/Mirel/Koralink/../../Other/data.dat", "C:\\Program Files\\Other\\data.dat",
         Outcome::Skipped},
        /* 3 */ {"file: " + dir + "\\CON", nullptr, Outcome::Skipped},
        /* 4 */ {"file: " + dir + "\\lpt1.txt", nullptr, Outcome::Skipped},
        /* 5 */ {"file: \\\\server\\share\\data.dat", nullptr, Outcome::Skipped},
        /* 6 */ {"file: \\\\.\\C:\\WINDOWS\\win.ini", "C:\\WINDOWS\\win.ini", Outcome::Skipped},
        /* 7 */ {"file: " + dir + "\\link\\victim.txt", "C:\\Elsewhere\\victim.txt", Outcome::Skipped},
        /* 8 */ {"file: " + dir + "\\" + std::string(100'000, 'a'), nullptr, Outcome::Skipped},
        /* 9 */ {std::string("file: C:\\Prog\x01\x02\xff\x00ram Files\\x", 28), nullptr, Outcome::Skipped},
        /* 10 */
        {"file: " + std::string(kDesktop) + "\\Word.lnk", "C:\\Documents and Settings\\All Users\\Desktop\\Word.lnk",
         Outcome::Skipped},
        /* 11 */
        {"file: " + std::string(kPrograms) + "\\Startup\\Other.lnk",
         "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Startup\\Other.lnk", Outcome::Skipped},
        /* 12 */ {"folder: C:\\WINDOWS", nullptr, Outcome::Skipped},
        /* 13 */ {"file: " + dir + "\\koralink.ini:stream", nullptr, Outcome::Skipped},
        /* 14 */ {"file: " + dir + "\\OUT\\cover.klc ", nullptr, Outcome::Skipped},
        /* 15 */ {"file: C:\\WINDOWS\\system32\\kernel32.dll", "C:\\WINDOWS\\system32\\kernel32.dll", Outcome::Kept},
        /* 16 */ {"file: C:\\WINDOWS\\system32\\other.dll", "C:\\WINDOWS\\system32\\other.dll", Outcome::Kept},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        UninstallScene scene;
        MemoryFileSystem& files = scene.machine.files;
        files.AddDirectory(std::string(kPrograms) + "\\Startup");
        Installed in = scene.Install(kDir, "Koralink 5.0");
        if (const char* victim = rows[row].victim) {
            files.AddDirectory(uninstall::ParentOf(victim));
            files.AddFile(victim, "not the product's");
        }
        // A junction inside the install folder that leads elsewhere.
        files.AddFile("C:\\Elsewhere\\victim.txt", "seen through the junction");
        files.AddJunction(dir + "\\link", "C:\\Elsewhere");
        in.logLines.insert(in.logLines.begin() + 4, rows[row].line);
        scene.WriteLog(in);

        const uninstall::RemovalReport report = scene.Remove(in);

        if (rows[row].victim) {
            EXPECT_TRUE(files.Has(rows[row].victim)) << rows[row].victim;
        }
        EXPECT_TRUE(files.Has(dir + "\\link\\victim.txt"));
        const std::string mark = rows[row].outcome == Outcome::Skipped ? "install.log, line 5" : ".dll";
        EXPECT_TRUE(Lists(report, rows[row].outcome, mark)) << report.LogText();
        EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
        EXPECT_FALSE(files.Has(dir + "\\koralink.exe")) << "the rest is removed";
        EXPECT_EQ(install::SharedFileCount(scene.machine.registry, "C:\\WINDOWS\\system32\\other.dll"), 1u)
            << "another program's count";
    }
}

TEST_F(RemovalTest, CutOffLogRemovesWhatItNamesAndSaysSo) {
    Installed in = Install(kDir, "Koralink 5.0");
    const std::string victim = std::string(kDir) + "\\koralink.exe.bak";
    machine.files.AddFile(victim, "the user's");
    WriteLog(in, "file: " + victim.substr(0, victim.size() - 4));  // cut off, no line end

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_TRUE(machine.files.Has(victim));
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\koralink.exe"));
    EXPECT_TRUE(Lists(report, Outcome::Skipped, "install.log, line")) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::Skipped, in.Log())) << report.LogText();
}

TEST_F(RemovalTest, SharedFileStaysUntilTheLastInstallationThatCountedItGoes) {
    const Installed five = Install(kDir, "Koralink 5.0");
    const Installed six = Install("C:\\Program Files\\Mirel\\Koralink 6", "Koralink 6.0");
    ASSERT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 2u);

    const uninstall::RemovalReport first = Remove(five);
    EXPECT_TRUE(machine.files.Has(kSharedLibrary));
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 1u);
    EXPECT_TRUE(Lists(first, Outcome::Kept, kSharedLibrary));

    const uninstall::RemovalReport second = Remove(six);
    EXPECT_FALSE(machine.files.Has(kSharedLibrary));
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), std::nullopt);
    EXPECT_EQ(second.ExitCode(), uninstall::kExitRemoved) << second.LogText();
}

TEST_F(RemovalTest, FailuresAreReportedAndTheRestGoesOn) {
    const Installed in = Install(kDir, "Koralink 5.0");
    const std::string busy = std::string(kDir) + "\\OUT\\cover.klc";
    machine.files.Lock(busy);
    machine.registry.DenyChanges(RegRoot::ClassesRoot);

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitPartly);
    EXPECT_TRUE(Lists(report, Outcome::Failed, busy)) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::Failed, std::string(kDir) + "\\OUT")) << "its folder is not empty";
    EXPECT_TRUE(Lists(report, Outcome::Failed, "HKEY_CLASSES_ROOT\\Koralink.ImageFile")) << report.LogText();
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\koralink.exe"));
    EXPECT_FALSE(machine.files.Has(std::string(kSendTo) + "\\Koralink.lnk"));
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Koralink"));
    // The uninstaller stays for another try, with a log of what is left.
    EXPECT_TRUE(machine.files.Has(in.Program()));
    const uninstall::InstallRecord left = uninstall::ReadInstallLog(machine.files, in.Log());
    ASSERT_EQ(left.files.size(), 1u);
    EXPECT_EQ(left.files[0].path, busy);
    EXPECT_EQ(left.productVersion, "Koralink 5.0");
}

TEST_F(RemovalTest, RunningTwiceCountsNothingDownTwice) {
    const Installed five = Install(kDir, "Koralink 5.0");
    Install("C:\\Program Files\\Mirel\\Koralink 6", "Koralink 6.0");
    const uninstall::InstallRecord original = uninstall::ReadInstallLog(machine.files, five.Log());
    machine.files.Lock(std::string(kDir) + "\\koralink.exe");

    // Each run reads the log the run before left: only what failed.
    EXPECT_EQ(Remove(five).ExitCode(), uninstall::kExitPartly);
    EXPECT_EQ(Remove(five).ExitCode(), uninstall::kExitPartly);
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 1u);
    EXPECT_TRUE(machine.registry.KeyExists(RegRoot::LocalMachine, UninstallKeyOf(five)))
        << "the entry stays, so that the removal can be tried again";

    // Even the whole original log touches nothing another installation
    // still uses.
    const uninstall::RemovalReport stale = RemoveAs(five, original);
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 1u);
    EXPECT_TRUE(machine.files.Has(kSharedLibrary));
    EXPECT_TRUE(Lists(stale, Outcome::Kept, kSharedLibrary)) << stale.LogText();
}

}  // namespace
}  // namespace kl::test
