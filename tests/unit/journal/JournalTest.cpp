/*
 * Exercises a journal that records every change made through the machine a JournaledMachine hands
 * out, over a MemoryMachine that holds the real state. Earlier bytes are kept under the temporary
 * folder's KlUndo. Undo puts changes back, newest first, and returns what it could not restore;
 * Commit keeps the changes and deletes the backups. Each test compares a snapshot taken before any
 * change with one taken afterwards. Changes must go through journaled.Machine(): those made on
 * machine directly are not recorded and stand in for other programs or the user.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "install/ReplaceAtRestart.h"
#include "journal/JournaledMachine.h"
#include "support/MachineSnapshot.h"

namespace kl::test {
namespace {

using journal::Unrestored;
using platform::RegRoot;
namespace attr = platform::attr;

const std::string kDir = "C:\\Program Files\\Mirel\\Koralink";
const std::string kSys = "C:\\WINDOWS\\system32";
// Folder where the journal keeps earlier bytes; it exists while there is something to undo and is
// gone after a commit.
const std::string kBackups = "C:\\WINDOWS\\TEMP\\KlUndo";

// Writes through whichever file system it is given, so through the journal when passed the
// journaled machine's files.
void Write(platform::FileSystem& files, std::string_view path, std::string_view bytes) {
    files.CreateFile(path)->Write(std::as_bytes(std::span(bytes)));
}

// A value of type 3 built from raw bytes, used so that undo must restore a non-string value after
// a string overwrites it.
platform::RegValue Binary(std::initializer_list<unsigned char> bytes) {
    platform::RegValue value{3, {}};
    for (unsigned char b : bytes) value.data.push_back(std::byte{b});
    return value;
}

// Removes every line containing part, to leave out differences a test expects, such as the
// journal's own backup files.
std::vector<std::string> Without(std::vector<std::string> lines, std::string_view part) {
    std::erase_if(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return lines;
}

// A machine with an earlier installation and the user's things on it, and
// the same machine seen through the journal.
class Journal : public ::testing::Test {
protected:
    // Drive E exists so that a file on another drive can be changed; its backup must still go
    // below the temporary folder. held.txt is hidden so that writing to it through the journal
    // fails. before is taken last, after every item is in place.
    Journal() {
        machine.files.AddDrive('e');
        machine.files.AddFile("D:\\koralink.exe", "new program");
        machine.files.AddFile("D:\\klsys.dll", "new system file");
        machine.files.AddFile(kDir + "\\koralink.exe", "old program");
        machine.files.AddFile(kDir + "\\Install.LOG", "old log");
        machine.files.AddFile(kDir + "\\old.txt", "removed");
        machine.files.AddFile(kDir + "\\hidden.txt", "removed, hidden", attr::Hidden);
        machine.files.AddFile(kDir + "\\attr.txt", "attributes changed");
        machine.files.AddFile(kDir + "\\moved.txt", "moved");
        machine.files.AddFile(kDir + "\\held.txt", "held open", attr::Hidden);
        machine.files.AddDirectory(kDir + "\\EMPTY");
        machine.files.SetAttributes(kDir + "\\EMPTY", attr::Hidden);
        machine.files.AddFile(kSys + "\\klsys.dll", "old system file", attr::Archive | attr::System);
        machine.files.AddFile(kSys + "\\readonly.dll", "read-only", attr::ReadOnly);
        machine.files.AddFile("C:\\Users\\u\\SendTo\\Koralink.lnk", "old shortcut");
        machine.files.AddFile("E:\\Fax\\book.klp", "old book");
        machine.registry.Set(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Path", "C:\\OLD");
        machine.registry.WriteValue(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Flags", Binary({1, 2, 0}));
        machine.registry.WriteDword(RegRoot::CurrentUser, "Software\\Mirel", "Count", 7);
        // Setting a value and then deleting it leaves the key Old.Empty\shell empty, ready for
        // DeleteEmptyKey below.
        machine.registry.Set(RegRoot::ClassesRoot, "Old.Empty\\shell", "x", "y");
        machine.registry.DeleteValue(RegRoot::ClassesRoot, "Old.Empty\\shell", "x");
        machine.profiles.SetWinIni("Koralink", "Path", "C:\\OLD");
        machine.profiles.SetWinIni("Other", "Keep", "1");
        before = Snapshot(machine);
    }

    // A change of every kind the journal records, through its machine.
    void ChangeEverything() {
        platform::Machine m = journaled.Machine();
        // Makes three new folders at once; undo must remove DATA\LOG\2026, LOG and DATA.
        ASSERT_TRUE(m.files.CreateDirectoryTree(kDir + "\\DATA\\LOG\\2026\\"));
        Write(m.files, kDir + "\\DATA\\LOG\\new.klg", "new book");
        Write(m.files, kDir + "\\install.log", "new log");
        // A file on drive E whose backup must not go to E:\KlUndo.
        Write(m.files, "E:\\Fax\\book.klp", "new book");
        // With false, the copy replaces an existing file. With true, it fails when the target
        // exists, as the refused copy onto the program in a later test shows.
        ASSERT_TRUE(m.files.CopyFileTo("D:\\koralink.exe", kDir + "\\koralink.exe", false));
        ASSERT_TRUE(m.files.CopyFileTo("D:\\klsys.dll", kSys + "\\klsys.dll", false));
        ASSERT_TRUE(m.files.CopyFileTo("D:\\klsys.dll", kSys + "\\klnew.dll", true));
        ASSERT_TRUE(m.files.RemoveFile(kDir + "\\old.txt"));
        ASSERT_TRUE(m.files.RemoveFile(kDir + "\\hidden.txt"));
        ASSERT_TRUE(m.files.ChangeAttributes(kDir + "\\attr.txt", attr::ReadOnly));
        ASSERT_TRUE(m.files.MoveTo(kDir + "\\moved.txt", kDir + "\\DATA\\moved.txt"));
        ASSERT_TRUE(m.files.RemoveEmptyDirectory(kDir + "\\EMPTY"));
        // The SendTo folder exists, so this replaces the old shortcut and its bytes must come
        // back.
        ASSERT_TRUE(
            m.shell.CreateShortcut({"C:\\Users\\u\\SendTo\\Koralink.lnk", kDir + "\\koralink.exe", "", "", ""}));
        // There is no desktop folder, so the shell refuses and the journal has nothing to record.
        ASSERT_TRUE(m.shell.CreateShortcut(
                        {"C:\\Users\\u\\Desktop\\Koralink.lnk", kDir + "\\koralink.exe", "", "", ""}) == false)
            << "no desktop folder: no shortcut";

        m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Path", kDir);
        // Overwrites the binary Flags value with a string, so undo must restore both the type and
        // the bytes.
        m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Flags", "8192");
        m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "DataPath", kDir);
        m.registry.WriteDword(RegRoot::CurrentUser, "Software\\Mirel", "Count", 8);
        // Count is rewritten and then deleted; undo must bring back the original 7, not the 8
        // written in between.
        ASSERT_TRUE(m.registry.DeleteValue(RegRoot::CurrentUser, "Software\\Mirel", "Count"));
        m.registry.WriteString(RegRoot::ClassesRoot, "Koralink.Document\\shell\\open\\command", "", "koralink %1");
        m.registry.WriteDword(RegRoot::CurrentUser, "Software\\Mirel\\Koralink\\Setup", "Runs", 1);
        ASSERT_TRUE(m.registry.DeleteEmptyKey(RegRoot::ClassesRoot, "Old.Empty\\shell"));

        // WriteWinIni and DeleteWinIni return 0 on success and a non-zero code on failure.
        ASSERT_EQ(m.profiles.WriteWinIni("Koralink", "Path", kDir), 0u);
        ASSERT_EQ(m.profiles.WriteWinIni("Koralink", "Version", "5.0"), 0u);
        ASSERT_EQ(m.profiles.WriteWinIni("Koralink Fax", "Port", "COM1"), 0u);
        ASSERT_EQ(m.profiles.DeleteWinIni("Other", "Keep"), 0u);
        // Deleting a key that does not exist also returns 0.
        ASSERT_EQ(m.profiles.DeleteWinIni("Other", "Missing"), 0u);
    }

    // The order of declaration is needed: journaled wraps machine.Machine(), and journal refers
    // into journaled, so each member must be built before the next.
    MemoryMachine machine;
    journal::JournaledMachine journaled{machine.Machine()};
    journal::Journal& journal = journaled.TheJournal();
    MachineSnapshot before;
};

TEST_F(Journal, UndoPutsTheWholeMachineBackAsItWas) {
    ChangeEverything();
    ASSERT_FALSE(Differences(before, Snapshot(machine)).empty());
    EXPECT_TRUE(machine.files.Has(kBackups)) << "the earlier files are kept below the temporary folder";
    EXPECT_FALSE(machine.files.Has("E:\\KlUndo"))
        << "nothing is kept at a drive's root, whose permissions let others in: a file of another drive is copied";

    // An empty list from Undo means everything was put back, and the journal is left empty.
    EXPECT_EQ(journal.Undo(), std::vector<Unrestored>{});
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
    EXPECT_TRUE(journal.Empty());
}

TEST_F(Journal, CommitKeepsTheChangesAndDropsTheBackups) {
    ChangeEverything();
    const MachineSnapshot changed = Snapshot(machine);
    journal.Commit();
    const MachineSnapshot committed = Snapshot(machine);
    // Commit changes only the backups: files minus KlUndo, the registry and win.ini stay as
    // changed.
    EXPECT_EQ(Without(changed.files, "KlUndo"), committed.files);
    EXPECT_EQ(changed.registry, committed.registry);
    EXPECT_EQ(changed.winIni, committed.winIni);
    EXPECT_FALSE(machine.files.Has(kBackups));
    EXPECT_FALSE(machine.files.Has("E:\\KlUndo"));

    // Undo after Commit returns nothing and leaves the machine as committed.
    EXPECT_EQ(journal.Undo(), std::vector<Unrestored>{}) << "nothing is left to undo";
    EXPECT_EQ(Differences(committed, Snapshot(machine)), std::vector<std::string>{});
}

// A change the system refuses, or one that fails, leaves the file where it
// was and nothing to undo.
TEST_F(Journal, AChangeThatIsNotMadeLeavesTheEarlierFileInPlace) {
    platform::Machine m = journaled.Machine();
    // Each refused or failing call must record nothing and leave the earlier file untouched.
    EXPECT_FALSE(m.files.CopyFileTo("D:\\klsys.dll", kSys + "\\readonly.dll", false)) << "read-only";
    EXPECT_FALSE(m.files.RemoveFile(kSys + "\\readonly.dll"));
    EXPECT_THROW(Write(m.files, kDir + "\\held.txt", "x"), platform::SystemError) << "hidden";
    EXPECT_FALSE(m.files.CopyFileTo("D:\\missing.exe", kDir + "\\koralink.exe", false));
    EXPECT_FALSE(m.files.CopyFileTo("D:\\klsys.dll", kDir + "\\koralink.exe", true));
    // The failure is injected on the underlying machine, so the journal meets it as the system's
    // error.
    machine.files.FailOpen(kDir + "\\install.log");
    EXPECT_THROW(Write(m.files, kDir + "\\install.log", "x"), platform::SystemError);
    machine.shell.failShortcuts = true;
    EXPECT_FALSE(m.shell.CreateShortcut({"C:\\Users\\u\\SendTo\\Koralink.lnk", "x", "", "", ""}));
    machine.registry.Deny(RegRoot::LocalMachine);
    EXPECT_THROW(m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Path", "x"),
                 platform::SystemError);
    // Each win.ini write now returns 5, which the journal passes on unchanged.
    machine.profiles.FailWinIniWrites(5);
    EXPECT_EQ(m.profiles.WriteWinIni("Koralink", "Path", "x"), 5u);

    // The journal creates its backup folder even though every change failed; that empty folder is
    // the only trace.
    EXPECT_EQ(Differences(before, Snapshot(machine)),
              std::vector<std::string>{"+ C:\\WINDOWS\\TEMP\\KlUndo attributes 0x10"})
        << "only the journal's own empty folder";
    EXPECT_TRUE(journal.Empty());
}

// What cannot be put back is named, with where its earlier bytes stay; the
// rest is put back all the same.
TEST_F(Journal, UndoGoesOnPastWhatCannotBePutBackAndNamesIt) {
    ChangeEverything();
    // A locked program cannot be overwritten again, so its old bytes stay in the backup named by
    // keptAs.
    machine.files.Lock(kDir + "\\koralink.exe");                      // the new program was started
    // A file the journal did not make keeps the new folders from being removed; each parent then
    // still holds its child.
    machine.files.AddFile(kDir + "\\DATA\\LOG\\2026\\user.txt", "");  // the user's file in a new folder

    const std::vector<Unrestored> unrestored = journal.Undo();
    // The locked file is named first, then the three folders from the deepest up.
    ASSERT_EQ(unrestored.size(), 4u);
    EXPECT_EQ(unrestored[0].subject, kDir + "\\koralink.exe");
    ASSERT_FALSE(unrestored[0].keptAs.empty());
    EXPECT_EQ(machine.files.Contents(unrestored[0].keptAs), "old program");
    EXPECT_EQ(unrestored[1].subject, kDir + "\\DATA\\LOG\\2026");
    EXPECT_EQ(unrestored[2].subject, kDir + "\\DATA\\LOG");
    EXPECT_EQ(unrestored[3].subject, kDir + "\\DATA");

    // Apart from the program and DATA, only the backup folder and the kept copy of the old program
    // remain.
    std::vector<std::string> rest = Without(Differences(before, Snapshot(machine)), "DATA");
    rest = Without(rest, "koralink.exe");
    EXPECT_EQ(rest, (std::vector<std::string>{"+ " + kBackups + " attributes 0x10",
                                              "+ " + unrestored[0].keptAs + " attributes 0x20, 11 bytes: old program"}))
        << "the journal's folder stays with the kept program in it";
}

// Undo removes a file the installation made only while it is the file it
// wrote: one put in its place since, or linked to from elsewhere, stays.
TEST_F(Journal, UndoLeavesWhatWasPutInPlaceOfAFileItMade) {
    // Five files made by the installation. Undo removes only the one that is still exactly what it
    // wrote.
    platform::Machine m = journaled.Machine();
    ASSERT_TRUE(m.files.CopyFileTo("D:\\koralink.exe", kDir + "\\copied.exe", true));
    ASSERT_TRUE(m.files.CopyFileTo("D:\\koralink.exe", kDir + "\\rewritten.exe", true));
    Write(m.files, kDir + "\\written.txt", "written");
    Write(m.files, kDir + "\\grown.txt", "written");
    // A read-only source, so the copy that is later hard-linked is read-only too.
    machine.files.AddFile("D:\\readonly.dll", "read-only on the medium", attr::ReadOnly);
    ASSERT_TRUE(m.files.CopyFileTo("D:\\readonly.dll", kDir + "\\linked.dll", true));

    // Another program replaces one file and writes to two others; a user
    // links a name of their own to the fourth.
    ASSERT_TRUE(machine.files.RemoveFile(kDir + "\\copied.exe"));
    machine.files.AddFile(kDir + "\\copied.exe", "someone else's");
    machine.files.CreateFile(kDir + "\\rewritten.exe")->Write(std::as_bytes(std::span(std::string_view("theirs"))));
    machine.files.CreateFile(kDir + "\\grown.txt")->Write(std::as_bytes(std::span(std::string_view("theirs"))));
    // A second name for linked.dll; removing the installed name would affect a file the user also
    // owns.
    machine.files.AddHardLink(kDir + "\\linked.dll", "C:\\Users\\u\\mine.dll");

    const std::vector<Unrestored> unrestored = journal.Undo();

    EXPECT_FALSE(machine.files.Has(kDir + "\\written.txt")) << "still the file it wrote";
    EXPECT_EQ(machine.files.Contents(kDir + "\\copied.exe"), "someone else's");
    EXPECT_EQ(machine.files.Contents(kDir + "\\grown.txt"), "theirs");
    EXPECT_EQ(machine.files.Contents(kDir + "\\rewritten.exe"), "theirs");
    EXPECT_EQ(machine.files.AttributesOf("C:\\Users\\u\\mine.dll"), attr::ReadOnly)
        << "the other name keeps its read-only flag";
    std::vector<std::string> named;
    for (const Unrestored& item : unrestored) named.push_back(item.subject);
    // The changed files are named in reverse order of creation; written.txt is absent because it
    // was removed.
    EXPECT_EQ(named, (std::vector<std::string>{kDir + "\\linked.dll", kDir + "\\grown.txt", kDir + "\\rewritten.exe",
                                               kDir + "\\copied.exe"}));
}

// Changes with no way back are listed in the order made, each under its name: the note as given,
// the registry tree with its root spelled out, and the file left for the restart. The
// DeleteKeyTree call that fails adds nothing.
TEST_F(Journal, ChangesWithoutAWayBackAreNamedInTheirOrder) {
    platform::Machine m = journaled.Machine();
    journal.Irreversible("the printer removed");
    ASSERT_TRUE(m.registry.DeleteKeyTree(RegRoot::LocalMachine, "Software\\Mirel"));
    ASSERT_TRUE(m.files.RemoveAtRestart(kDir + "\\old.txt"));
    EXPECT_FALSE(m.registry.DeleteKeyTree(RegRoot::LocalMachine, "Software\\Nowhere"));
    EXPECT_EQ(
        journal.IrreversibleChanges(),
        (std::vector<std::string>{"the printer removed", "HKEY_LOCAL_MACHINE\\Software\\Mirel", kDir + "\\old.txt"}));
}

// A file in use replaced at the next start, through the journal: undo takes
// the arrangement back and removes the waiting file, leaving nothing for the
// restart to do; a commit leaves the arrangement to the restart.
TEST_F(Journal, AReplacementAtTheNextStartIsTakenBackByUndo) {
    // The same replacement once undone and once committed, each on a fresh machine, so the two
    // runs share nothing.
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undone" : "committed");
        MemoryMachine m;
        m.files.AddFile("D:\\koralink.exe", "new program");
        m.files.AddFile(kDir + "\\koralink.exe", "old program");
        m.files.AddFile(kDir + "\\other.exe.klnew", "another program's");
        // A pending replacement by another program, arranged before the journal exists, which undo
        // must leave alone.
        ASSERT_TRUE(m.files.ReplaceAtRestart(kDir + "\\other.exe.klnew", kDir + "\\other.exe"));
        // The lock forces ReplaceAtRestart to wait for a restart instead of copying at once.
        m.files.Lock(kDir + "\\koralink.exe");
        const MachineSnapshot earlier = Snapshot(m);
        journal::JournaledMachine through(m.Machine());
        platform::Machine seam = through.Machine();

        ASSERT_TRUE(install::ReplaceAtRestart(seam.files, "D:\\koralink.exe", kDir + "\\koralink.exe", nullptr));
        // Two pending replacements: the other program's and the one just arranged through the
        // journal.
        ASSERT_EQ(m.files.PendingReplacements().size(), 2u);

        if (undo) {
            EXPECT_EQ(through.TheJournal().Undo(), std::vector<Unrestored>{});
            EXPECT_EQ(Without(Differences(earlier, Snapshot(m)), "KlUndo"), std::vector<std::string>{});
            EXPECT_EQ(
                m.files.PendingReplacements(),
                (std::vector<std::pair<std::string, std::string>>{{kDir + "\\other.exe.klnew", kDir + "\\other.exe"}}))
                << "another program's arrangement stays";
        } else {
            through.TheJournal().Commit();
        }
        // In the undone case the restart has nothing of ours to do. In the committed case it puts
        // the new program in place. In both cases no .klnew file remains.
        m.files.Restart();
        EXPECT_EQ(m.files.Contents(kDir + "\\koralink.exe"), undo ? "old program" : "new program");
        EXPECT_FALSE(m.files.Has(kDir + "\\koralink.exe.klnew"));
    }
}

}  // namespace
}  // namespace kl::test
