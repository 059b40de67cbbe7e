/*
 * Checks the removal of an installation end to end on the in-memory machine of UninstallScene.
 * Each test installs through the scene, then disturbs the machine with locked or denied files,
 * denied registry changes, files of the user or of other programs, or odd lines in install.log,
 * and runs Remove or RemoveAs. The report's outcomes and exit code are checked, and so is the
 * machine itself, often as the differences between a snapshot taken before the install and one
 * taken after a simulated restart. Pending removals are looked up by the lower-cased path, so
 * those checks pass each path through text::ToLower.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UninstallScene.h"
#include "base/FileKind.h"
#include "install/SharedFiles.h"
#include "text/CaseFold.h"

namespace kl::test {
namespace {

using platform::RegRoot;
using uninstall::Outcome;

// The install folder of most tests. When the settings are kept, the expected differences hold this
// folder, its parent C:\Program Files\Mirel and koralink.ini inside it.
constexpr const char* kDir = "C:\\Program Files\\Mirel\\Koralink";

// Each TEST_F gets a fresh scene through the UninstallScene base, so machine, Install and Remove
// are used without qualification.
class RemovalTest : public ::testing::Test, public UninstallScene {};

// Where the uninstall entry of the installation is expected, for example ...\Uninstall\Koralink
// 5.0 for productVersion "Koralink 5.0". The entry stays when something failed and goes when
// nothing is left to try again.
std::string UninstallKeyOf(const Installed& in) {
    return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + in.productVersion;
}

// The differences of two snapshots with the bytes of files left out: "+ "
// or "- " and the path of the file or folder; registry and win.ini lines
// whole.
std::vector<std::string> PathsOf(const std::vector<std::string>& differences) {
    std::vector<std::string> paths;
    // Each line is cut at its first " attributes ". A line without it stays whole, because find
    // gives npos and substr(0, npos) takes the rest; "+ C:\X attributes A" becomes "+ C:\X".
    for (const std::string& line : differences) paths.push_back(line.substr(0, line.find(" attributes ")));
    return paths;
}

// Each row: an installation, and the file kinds it registers. Together the
// rows register every kind, in both editions.
TEST(RemovalOfARealInstallation, FullRemovalLeavesTheMachineAsBeforeTheInstallation) {
    // The fields of plan follow the order of InstallPlan's members.
    struct Row {
        const char* what;
        InstallPlan plan;        // version, voice, client-server, client, language
        const char* registered;  // the extensions the installation registers
    };
    const Row rows[] = {
        /* 0 */ {"standard edition with voice", {"5.0", true, false, false, ""}, ".klx .klc .klg .bkl .kls .mix .kla"},
        /* 1 */ {"standard edition without voice", {"5.0", false, false, false, ""}, ".klx .klc .klg .bkl .kls"},
        /* 2 */
        {"client-server server without voice", {"5.0", false, true, false, ""}, ".klx .klc .klg .bkl .kls .kla"},
        /* 3 */ {"client-server client with voice", {"5.0", true, true, true, ""}, ".klx .klc .klg .bkl .kls .mix"},
        /* 4 */
        {"standard edition in English", {"5.0", true, false, false, "English"}, ".klx .klc .klg .bkl .kls .mix .kla"},
    };
    // Each row builds its own scene, so nothing carries over between rows, and SCOPED_TRACE names
    // the row in any failure.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row) + ": " + rows[row].what);
        UninstallScene scene;
        // Taken before the install, so the comparison covers everything the install and the user
        // wrote.
        const MachineSnapshot before = Snapshot(scene.machine);
        const Installed in = scene.Install(kDir, rows[row].plan);
        std::string registered;
        // Builds the registered extensions in the order of kFileKinds, joined by single spaces.
        // Because the whole string is compared, each expected row must list its extensions in that
        // same order.
        for (const FileKindFacts& kind : kFileKinds)
            if (scene.machine.registry.KeyExists(RegRoot::ClassesRoot, kind.extension))
                registered += (registered.empty() ? "" : " ") + std::string(kind.extension);
        // ASSERT_EQ returns from the whole test body, so a mismatch here also ends the rows after
        // it.
        ASSERT_EQ(registered, rows[row].registered);
        // A file of the user in the log folder. The final differences must be empty, so full
        // removal has to take it as well.
        scene.machine.files.AddFile(std::string(kDir) + "\\DATA\\LOG\\2026.klg", "the user's log book");

        // true asks for full removal, the user's data included.
        const uninstall::RemovalReport report = scene.Remove(in, true);
        // Carries out the removals queued for the next start, such as the uninstaller moved into
        // the temporary folder; without this they would still show as differences.
        scene.machine.files.Restart();

        EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
        // No difference at all: neither the settings nor the user's log book are left.
        EXPECT_EQ(Differences(before, Snapshot(scene.machine)), std::vector<std::string>{}) << report.LogText();
    }
}

TEST_F(RemovalTest, RemovesWhatTheInstallationWroteAndKeepsTheSettings) {
    const MachineSnapshot before = Snapshot(machine);
    const Installed in = Install(kDir);

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
    // Without full removal the settings file is reported as Kept.
    EXPECT_TRUE(Lists(report, Outcome::Kept, "koralink.ini"));
    // Exactly one call each to PrinterDelete of the printer library and RemoveService of the
    // shared library, counted by the entries that Install scripts.
    EXPECT_EQ(printerDeletes, 1);
    EXPECT_EQ(serviceRemovals, 1);
    // The running uninstaller went into the temporary folder, to be removed
    // when Windows next starts.
    const std::string moved = machine.system.tempDir + "\\kluninst.exe";
    EXPECT_TRUE(machine.files.Has(moved));
    // A count of 1 means the moved uninstaller is queued for removal at the next start.
    EXPECT_EQ(machine.files.PendingRemovals().count(text::ToLower(moved)), 1u);
    machine.files.Restart();
    // After the restart only the kept settings file and the two folders that hold it remain.
    EXPECT_EQ(PathsOf(Differences(before, Snapshot(machine))),
              (std::vector<std::string>{"+ C:\\Program Files\\Mirel", "+ " + std::string(kDir),
                                        "+ " + std::string(kDir) + "\\koralink.ini"}))
        << report.LogText();
}

TEST_F(RemovalTest, FileTypeOfAnotherProgramAndTheUsersFileSurvive) {
    const Installed in = Install(kDir);
    // After the install another program takes .klx for its own class, so the removal must leave
    // that default value as it is.
    machine.registry.Set(RegRoot::ClassesRoot, ".klx", "", "Viewer.Fax");
    const std::string mine = std::string(kDir) + "\\DATA\\LOG\\mine.txt";
    machine.files.AddFile(mine, "the user's");

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
    EXPECT_EQ(machine.registry.Get(RegRoot::ClassesRoot, ".klx", ""), "Viewer.Fax");
    EXPECT_TRUE(machine.files.Has(mine));
    EXPECT_TRUE(Lists(report, Outcome::Kept, "mine.txt"));
    // The folder still holds the user's file, so it is kept and reported.
    EXPECT_TRUE(Lists(report, Outcome::Kept, "DATA\\LOG"));
    // OUT held only the product's cover page, so it goes.
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\OUT"));
}

// Each row adds one line to install.log, and where the line points at
// something, puts a file there that must survive.
struct HostileLine {
    // InsertLogLine adds the CR LF after it.
    std::string line;    // as written into install.log, before CR LF
    const char* victim;  // a file that must survive; null for none
    Outcome outcome;     // how the line is reported
};

TEST(HostileLog, LinesOutsideTheInstallationTouchNothing) {
    const std::string dir = kDir;
    // The rows cover paths outside the folder, climbs out with ".." in both kinds of slash,
    // reserved device names, network and device-namespace paths, a path through a junction, an
    // overlong name, and a line with control bytes and a zero byte, which the length 28 keeps
    // inside the string. They also cover other programs' shortcuts, a system folder, an alternate
    // stream, a trailing space, and two system32 libraries that are expected as Kept.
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
    // A fresh scene for each row, so a row that went wrong cannot spoil the next.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        UninstallScene scene;
        MemoryFileSystem& files = scene.machine.files;
        files.AddDirectory(std::string(kPrograms) + "\\Startup");
        const Installed in = scene.Install(kDir);
        // Each victim is planted after the install, together with its folder, so it is never the
        // product's.
        if (const char* victim = rows[row].victim) {
            files.AddDirectory(uninstall::ParentOf(victim));
            files.AddFile(victim, "not the product's");
        }
        // A junction inside the install folder that leads elsewhere: the
        // in-memory machine shows its target's files through it.
        files.AddDirectory(dir + "\\link");
        files.SetAttributes(dir + "\\link", platform::attr::Directory | platform::attr::ReparsePoint);
        files.AddFile(dir + "\\link\\victim.txt", "seen through the junction");
        scene.InsertLogLine(in, 5, rows[row].line);

        const uninstall::RemovalReport report = scene.Remove(in);

        if (rows[row].victim) {
            EXPECT_TRUE(files.Has(rows[row].victim)) << rows[row].victim;
        }
        // Checked in every row, not only in row 7: emptying the install folder must not reach the
        // target through the junction.
        EXPECT_TRUE(files.Has(dir + "\\link\\victim.txt"));
        const std::string mark = rows[row].outcome == Outcome::Skipped ? "install.log, line 5" : ".dll";
        EXPECT_TRUE(Lists(report, rows[row].outcome, mark)) << report.LogText();
        EXPECT_EQ(report.ExitCode(), uninstall::kExitRemoved) << report.LogText();
        // One bad line does not stop the removal; the rest of the log is still carried out.
        EXPECT_FALSE(files.Has(dir + "\\koralink.exe")) << "the rest is removed";
        // The count of 1 set up by the scene for another program's library must not drop, even
        // when a line names that file.
        EXPECT_EQ(install::SharedFileCount(scene.machine.registry, "C:\\WINDOWS\\system32\\other.dll"), 1u)
            << "another program's count";
    }
}

TEST_F(RemovalTest, CutOffLogRemovesWhatItNamesAndSaysSo) {
    const Installed in = Install(kDir);
    const std::string victim = std::string(kDir) + "\\koralink.exe.bak";
    machine.files.AddFile(victim, "the user's");
    // substr drops ".bak", so the unterminated line reads "file: <kDir>\koralink.exe", a prefix of
    // the user's file name.
    AppendToLog(in, "file: " + victim.substr(0, victim.size() - 4));  // cut off, no line end

    const uninstall::RemovalReport report = Remove(in);

    // The user's .bak survives, while koralink.exe still goes through its own complete line.
    EXPECT_TRUE(machine.files.Has(victim));
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\koralink.exe"));
    // The cut-off last line is skipped, and the report names both the line and the log file.
    EXPECT_TRUE(Lists(report, Outcome::Skipped, "install.log, line")) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::Skipped, in.Log())) << report.LogText();
}

TEST_F(RemovalTest, SharedFileStaysUntilTheLastInstallationThatCountedItGoes) {
    const MachineSnapshot before = Snapshot(machine);
    const Installed five = Install(kDir);
    const Installed six = Install("C:\\Program Files\\Mirel\\Koralink 6", {"6.0", true, false, false, ""});
    // Each installation counts the library once, so two installations give 2.
    ASSERT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 2u);

    const uninstall::RemovalReport first = Remove(five);
    EXPECT_TRUE(machine.files.Has(kSharedLibrary));
    // The first removal only lowers the count, and the file stays because the other installation
    // still counts it.
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 1u);
    EXPECT_TRUE(Lists(first, Outcome::Kept, kSharedLibrary));

    const uninstall::RemovalReport second = Remove(six);
    EXPECT_FALSE(machine.files.Has(kSharedLibrary));
    // When the last count goes, the registry value is removed rather than left at zero.
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), std::nullopt);
    EXPECT_EQ(second.ExitCode(), uninstall::kExitRemoved) << second.LogText();
    machine.files.Restart();
    // Both installations leave their settings, so both folders with their koralink.ini remain,
    // beside the shared parent.
    EXPECT_EQ(PathsOf(Differences(before, Snapshot(machine))),
              (std::vector<std::string>{"+ C:\\Program Files\\Mirel", "+ " + six.dir, "+ " + six.dir + "\\koralink.ini",
                                        "+ " + std::string(kDir), "+ " + std::string(kDir) + "\\koralink.ini"}))
        << "the settings of both stay, and nothing else";
}

TEST_F(RemovalTest, FailuresAreReportedAndTheRestGoesOn) {
    const Installed in = Install(kDir);
    const std::string busy = std::string(kDir) + "\\OUT\\cover.klc";
    // Deny makes the file refuse removal for a reason other than use, so it is reported as Failed
    // and not handed to the restart.
    machine.files.Deny(busy);
    // Every change under HKEY_CLASSES_ROOT fails, so the product's class keys stay while the other
    // registry work goes on.
    machine.registry.DenyChanges(RegRoot::ClassesRoot);

    const uninstall::RemovalReport report = Remove(in);

    // One failure is enough to turn the exit code into kExitPartly.
    EXPECT_EQ(report.ExitCode(), uninstall::kExitPartly);
    EXPECT_TRUE(Lists(report, Outcome::Failed, busy)) << report.LogText();
    // The folder fails only because the denied file is still in it.
    EXPECT_TRUE(Lists(report, Outcome::Failed, std::string(kDir) + "\\OUT")) << "its folder is not empty";
    EXPECT_TRUE(Lists(report, Outcome::Failed, "HKEY_CLASSES_ROOT\\Koralink.ImageFile")) << report.LogText();
    EXPECT_FALSE(machine.files.Has(std::string(kDir) + "\\koralink.exe"));
    EXPECT_FALSE(machine.files.Has(std::string(kSendTo) + "\\Koralink.lnk"));
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Koralink"));
    // The uninstaller stays for another try, with a log of what is left.
    EXPECT_TRUE(machine.files.Has(in.Program()));
    const uninstall::InstallRecord left = uninstall::ReadInstallLog(machine.files, in.Log());
    // The rewritten log names only the file that failed. The denied class key is not among its
    // files, and the product version stays so that another run can find its entry.
    ASSERT_EQ(left.files.size(), 1u);
    EXPECT_EQ(left.files[0].path, busy);
    EXPECT_EQ(left.productVersion, "Koralink 5.0");
}

TEST_F(RemovalTest, RunningTwiceCountsNothingDownTwice) {
    const Installed five = Install(kDir);
    Install("C:\\Program Files\\Mirel\\Koralink 6", {"6.0", true, false, false, ""});
    // Read before any removal, because each run rewrites the log.
    const uninstall::InstallRecord original = uninstall::ReadInstallLog(machine.files, five.Log());
    machine.files.Deny(std::string(kDir) + "\\koralink.exe");

    // Each run reads the log the run before left: only what failed.
    EXPECT_EQ(Remove(five).ExitCode(), uninstall::kExitPartly);
    EXPECT_EQ(Remove(five).ExitCode(), uninstall::kExitPartly);
    // Only the first run lowered the count from 2 to 1; the second run's log no longer names the
    // library.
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

// A file another program holds open goes when Windows next starts, and so
// does the folder that then holds nothing else; the removal is complete but
// for the restart, and says so in its exit code.
TEST_F(RemovalTest, AFileInUseGoesWhenWindowsNextStarts) {
    const MachineSnapshot before = Snapshot(machine);
    const Installed in = Install(kDir);
    const std::string program = std::string(kDir) + "\\koralink.exe";
    const std::string cover = std::string(kDir) + "\\OUT\\cover.klc";
    // Lock marks the file as held by another program, which sends it to the restart rather than to
    // Failed; compare Deny in the next test.
    machine.files.Lock(program);
    machine.files.Lock(cover);

    const uninstall::RemovalReport report = Remove(in);

    // Nothing failed and something waits for the restart, so the exit code is kExitRestartNeeded.
    EXPECT_EQ(report.ExitCode(), uninstall::kExitRestartNeeded) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::AtRestart, program)) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::AtRestart, cover)) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::AtRestart, std::string(kDir) + "\\OUT")) << report.LogText();
    EXPECT_FALSE(report.Any(Outcome::Failed)) << report.LogText();
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::LocalMachine, UninstallKeyOf(in)))
        << "nothing is left to try again";
    EXPECT_TRUE(machine.files.Has(program)) << "still held until the restart";
    // Each of the three paths, the now-empty OUT folder included, is queued exactly once.
    for (const std::string& path : {program, cover, std::string(kDir) + "\\OUT"})
        EXPECT_EQ(machine.files.PendingRemovals().count(text::ToLower(path)), 1u) << path;

    machine.files.Restart();
    EXPECT_EQ(PathsOf(Differences(before, Snapshot(machine))),
              (std::vector<std::string>{"+ C:\\Program Files\\Mirel", "+ " + std::string(kDir),
                                        "+ " + std::string(kDir) + "\\koralink.ini"}))
        << report.LogText();
}

// What could not be removed wins over what goes at the restart: the removal
// stays incomplete, and the entry stays for another try. A file refused for
// another reason than use is not handed to the restart.
TEST_F(RemovalTest, AFailureWinsOverARestart) {
    const Installed in = Install(kDir);
    const std::string program = std::string(kDir) + "\\koralink.exe";
    const std::string cover = std::string(kDir) + "\\OUT\\cover.klc";
    machine.files.Lock(program);
    machine.files.Deny(cover);

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitPartly) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::AtRestart, program)) << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::Failed, cover)) << report.LogText();
    // A denied file is never queued for the restart.
    EXPECT_EQ(machine.files.PendingRemovals().count(text::ToLower(cover)), 0u);
    // The failure keeps the uninstall entry so the removal can be tried again, even though a
    // restart is also pending.
    EXPECT_TRUE(machine.registry.KeyExists(RegRoot::LocalMachine, UninstallKeyOf(in)));
}

}  // namespace
}  // namespace kl::test
