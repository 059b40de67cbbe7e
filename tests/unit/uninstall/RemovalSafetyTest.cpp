// A removal runs elevated on a machine where others may write the install
// folder and install.log. These scenes change what a removal sees, or what
// lies at a path between the removal's look at it and its deletion: nothing
// outside what the installation wrote may go.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "UninstallScene.h"
#include "install/SharedFiles.h"
#include "support/MachineSnapshot.h"
#include "uninstall/Uninstaller.h"

namespace kl::test {
namespace {

using platform::RegRoot;
using uninstall::Outcome;

const std::string kDir = "C:\\Program Files\\Mirel\\Koralink";

class NoWindow : public uninstall::ProgressWindow {
public:
    void Open(std::string_view) override {}
    void ShowStatus(std::string_view) override {}
    void ShowProgress(std::size_t, std::size_t) override {}
    void Close() override {}
};

class RemovalSafety : public ::testing::Test, public UninstallScene {
protected:
    // The user's files in a folder of their own, outside every place of
    // the installation.
    void AddVictims(const std::string& folder) {
        machine.files.AddFile(folder + "\\cover.klc", "the user's");
        machine.files.AddFile(folder + "\\LOG\\2026.klg", "the user's");
    }

    void ExpectVictimsStay(const std::string& folder) {
        EXPECT_EQ(machine.files.Contents(folder + "\\cover.klc"), "the user's");
        EXPECT_EQ(machine.files.Contents(folder + "\\LOG\\2026.klg"), "the user's");
    }

    int RunSilently(const std::string& program) {
        machine.system.programPath = program;
        platform::Machine m = machine.Machine();
        NoWindow window;
        const std::vector<std::string> arguments = {"/S", "/LOG=C:\\removal.log"};
        return uninstall::RunUninstaller(m, arguments, window);
    }
};

// A full removal lists a folder, then opens each entry: a folder swapped
// for a junction in between is not followed.
TEST_F(RemovalSafety, AFolderSwappedForAJunctionAfterTheListingIsNotFollowed) {
    const Installed in = Install(kDir);
    AddVictims("C:\\Victim");
    const std::string data = kDir + "\\DATA\\LOG";
    machine.files.AddFile(data + "\\2026.klg", "product data");
    machine.files.BeforeOpeningForRemoval(data, [&] {
        ASSERT_TRUE(machine.files.MoveTo(data, kDir + "\\DATA\\moved"));
        machine.files.AddJunction(data, "C:\\Victim");
    });

    const uninstall::RemovalReport report = Remove(in, true);

    ExpectVictimsStay("C:\\Victim");
    EXPECT_TRUE(Lists(report, Outcome::Kept, "DATA\\LOG")) << report.LogText();
}

// The folder of a logged file becomes a junction after the log was checked
// and before the file is opened: the file elsewhere stays.
TEST_F(RemovalSafety, AFileRedirectedBetweenTheCheckAndTheDeletionStays) {
    const Installed in = Install(kDir);
    AddVictims("C:\\Victim");
    machine.files.BeforeOpeningForRemoval(kDir + "\\OUT", [&] {
        ASSERT_TRUE(machine.files.MoveTo(kDir + "\\OUT", kDir + "\\OUT.old"));
        machine.files.AddJunction(kDir + "\\OUT", "C:\\Victim");
    });

    const uninstall::RemovalReport report = Remove(in);

    ExpectVictimsStay("C:\\Victim");
    EXPECT_TRUE(Lists(report, Outcome::Skipped, "OUT\\cover.klc")) << report.LogText();
}

// A read-only file of the product replaced by a second name of a read-only
// file elsewhere: clearing the flag to delete it would clear it there too.
TEST_F(RemovalSafety, AHardLinkToAReadOnlyFileElsewhereKeepsItsFlag) {
    const Installed in = Install(kDir);
    const std::string cover = kDir + "\\OUT\\cover.klc";
    machine.files.AddFile("C:\\Victim\\signed.dat", "the user's", platform::attr::ReadOnly);
    machine.files.SetAttributes(cover, 0);
    ASSERT_TRUE(machine.files.RemoveFile(cover));
    machine.files.AddHardLink("C:\\Victim\\signed.dat", cover);

    const uninstall::RemovalReport report = Remove(in);

    EXPECT_EQ(machine.files.AttributesOf("C:\\Victim\\signed.dat"), platform::attr::ReadOnly);
    EXPECT_EQ(machine.files.Contents("C:\\Victim\\signed.dat"), "the user's");
    EXPECT_TRUE(Lists(report, Outcome::Kept, "cover.klc")) << report.LogText();
}

// The log's version line names another installation: its shared files,
// shortcuts and uninstall entry are not this removal's to touch.
TEST_F(RemovalSafety, AVersionLineNamingAnotherInstallationChangesNothing) {
    const std::string otherDir = "C:\\Program Files\\Mirel\\Koralink 4";
    InstallPlan older;
    older.version = "4.0";
    const Installed other = Install(otherDir, older);
    const Installed in = Install(kDir);
    std::string log = machine.files.Contents(in.Log());
    const std::string version = "version: Koralink 5.0";
    ASSERT_NE(log.find(version), std::string::npos) << log;
    log.replace(log.find(version), version.size(), "version: Koralink 4.0");
    machine.files.AddFile(in.Log(), log);
    const std::vector<std::string> group = machine.files.FilesBelow(other.Group());
    ASSERT_FALSE(group.empty());
    AppendToLog(in, "file: " + group.front() + "\r\n");
    const std::vector<std::string> otherFiles = machine.files.FilesBelow(otherDir);

    EXPECT_EQ(RunSilently(in.Program()), uninstall::kExitRemoved) << machine.files.Contents("C:\\removal.log");

    const std::string entries = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    EXPECT_TRUE(machine.registry.KeyExists(RegRoot::LocalMachine, entries + "Koralink 4.0"));
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::LocalMachine, entries + "Koralink 5.0"));
    EXPECT_TRUE(install::CountedBy(machine.registry, "Koralink 4.0", kSharedLibrary));
    EXPECT_EQ(install::SharedFileCount(machine.registry, kSharedLibrary), 1u) << "5.0's count went, 4.0's stays";
    EXPECT_EQ(machine.files.FilesBelow(other.Group()), group);
    EXPECT_EQ(machine.files.FilesBelow(otherDir), otherFiles);
}

// After a failed removal install.log is written anew: a link put in its
// place is replaced, never written through.
TEST_F(RemovalSafety, ALinkInPlaceOfInstallLogIsNotWrittenThrough) {
    const Installed in = Install(kDir);
    const uninstall::InstallRecord log = uninstall::ReadInstallLog(machine.files, in.Log());
    machine.files.AddFile("C:\\Victim\\notes.txt", "the user's");
    ASSERT_TRUE(machine.files.RemoveFile(in.Log()));
    machine.files.AddHardLink("C:\\Victim\\notes.txt", in.Log());
    machine.files.Deny(kDir + "\\koralink.exe");

    const uninstall::RemovalReport report = RemoveAs(in, log);

    EXPECT_EQ(report.ExitCode(), uninstall::kExitPartly);
    EXPECT_EQ(machine.files.Contents("C:\\Victim\\notes.txt"), "the user's");
    const std::string rewritten = machine.files.Contents(in.Log());
    EXPECT_NE(rewritten.find("file: " + kDir + "\\koralink.exe\r\n"), std::string::npos) << rewritten;
    EXPECT_FALSE(machine.files.Has(in.Log() + ".new"));
}

// Installed into a folder of the user's, with files of their own in it:
// removing everything removes the product and keeps, and names, theirs.
TEST_F(RemovalSafety, RemovingEverythingFromAFolderOfTheUsersKeepsTheirFiles) {
    const std::string dir = "C:\\Data\\Fax";
    machine.files.AddFile(dir + "\\precious.txt", "the user's");
    machine.files.AddFile(dir + "\\sub\\keep.txt", "the user's");
    const Installed in = Install(dir);
    machine.files.AddFile(dir + "\\DATA\\LOG\\2026.klg", "product data");

    const uninstall::RemovalReport report = Remove(in, true);

    EXPECT_EQ(machine.files.FilesBelow(dir),
              (std::vector<std::string>{dir + "\\precious.txt", dir + "\\sub\\keep.txt"}))
        << report.LogText();
    EXPECT_TRUE(Lists(report, Outcome::Kept, "precious.txt"));
    EXPECT_TRUE(Lists(report, Outcome::Kept, "keep.txt"));
    EXPECT_FALSE(machine.files.Has(dir + "\\DATA")) << "a folder the installation made goes with its data";
}

// The uninstaller copied next to a log of someone's making, in a folder no
// installation was recorded in, removes nothing.
TEST_F(RemovalSafety, AnUninstallerOutsideARecordedInstallationRemovesNothing) {
    Install(kDir);
    machine.files.AddFile("C:\\victim.txt", "the user's");
    machine.files.AddFile("C:\\kluninst.exe", "copied");
    machine.files.AddFile("C:\\install.log",
                          "start: 9:30:15 12.12.2026\r\nversion: Koralink 5.0\r\nfile: C:\\WINDOWS\\win.ini\r\n"
                          "file: C:\\victim.txt\r\nfile: " +
                              kDir + "\\koralink.exe\r\n");
    machine.files.AddFile("C:\\WINDOWS\\win.ini", "[windows]\r\n");
    const MachineSnapshot before = Snapshot(machine);

    EXPECT_EQ(RunSilently("C:\\kluninst.exe"), uninstall::kExitNothingToRemove);

    const std::vector<std::string> changed = Differences(before, Snapshot(machine));
    ASSERT_EQ(changed.size(), 1u) << "only the log of the run";
    EXPECT_TRUE(changed[0].starts_with("+ C:\\removal.log ")) << changed[0];
}

// Lines added to a real installation's log that name another folder of
// the Start menu, and a shortcut in it.
TEST_F(RemovalSafety, AnotherStartMenuFolderInTheLogKeepsItsShortcuts) {
    const Installed in = Install(kDir);
    const std::string startup = std::string(kPrograms) + "\\Startup";
    machine.files.AddFile(startup + "\\Other.lnk", "another program's");
    AppendToLog(in, "folder: " + startup + "\r\nfile: " + startup + "\\Other.lnk\r\n");

    const uninstall::RemovalReport report = Remove(in, true);

    EXPECT_TRUE(machine.files.Has(startup + "\\Other.lnk"));
    EXPECT_TRUE(Lists(report, Outcome::Skipped, "Startup\\Other.lnk")) << report.LogText();
    EXPECT_FALSE(machine.files.Has(in.Group())) << "the installation's own group goes";
}

}  // namespace
}  // namespace kl::test
