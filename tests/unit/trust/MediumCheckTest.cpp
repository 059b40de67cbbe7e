// The start-up check of the medium, before a library of it is loaded: each
// verdict on the in-memory machine, with the file it names.
#include <gtest/gtest.h>

#include <functional>

#include "MediumOnDisk.h"
#include "trust/MediumCheck.h"

namespace kl::test {
namespace {

using trust::Finding;

// These are the files whose bytes the check compares; koralink.exe is added to the medium
// separately.
const std::vector<std::string> kChecked = {"setup.ini", "English.lng", "res.dll", "krlnkf32.dll", "klprtstp.dll"};

// Builds a D: medium holding each checked file and the program but no manifest. Tests add a
// manifest with WriteManifest when they need one.
class MediumCheckTest : public ::testing::Test {
protected:
    MediumCheckTest() {
        machine.files.AddDrive('d');
        for (const std::string& name : kChecked) machine.files.AddFile("D:\\" + name, "bytes of " + name);
        machine.files.AddFile("D:\\koralink.exe", "the program");
    }
    // Runs the start-up check on the fixture's machine, with D: as the medium directory.
    trust::MediumCheck Check() { return trust::CheckMediumAtStart(machine.files, machine.system, "D:"); }

    MemoryMachine machine;
};

// Each row builds a fresh machine, so one row's change never reaches another.
TEST(MediumCheck, EachVerdictNamesTheFileItIsAbout) {
    struct Row {
        const char* what;
        bool sign;
        std::function<void(MemoryMachine&)> change;  // after the manifest is written
        Finding finding;
        std::string file;
    };
    // Listing koralink.exe in the manifest lets row 8 show that a program with changed bytes is
    // still accepted.
    std::vector<std::string> all = kChecked;
    all.push_back("koralink.exe");
    // A changed byte or a changed length gives Changed for that file. An extra .lng missing from
    // the manifest gives Unlisted. An edited signed manifest gives BadSignature. A signature
    // without its manifest, or a malformed manifest, gives Damaged and names the manifest. A
    // changed program and a missing library are accepted.
    const Row rows[] = {
        /* 0 */ {"every file as listed", false, [](MemoryMachine&) {}, Finding::Accepted, ""},
        /* 1 */ {"signed, every file as listed", true, [](MemoryMachine&) {}, Finding::Accepted, ""},
        /* 2 */
        {"a changed byte in the printer library", false,
         [](MemoryMachine& m) { m.files.AddFile("D:\\klprtstp.dll", "bytes of klprtstp.dlL"); }, Finding::Changed,
         "D:\\klprtstp.dll"},
        /* 3 */
        {"a longer setup.ini", true,
         [](MemoryMachine& m) { m.files.AddFile("D:\\setup.ini", "bytes of setup.ini\n[more]"); }, Finding::Changed,
         "D:\\setup.ini"},
        /* 4 */
        {"a language file the manifest does not list", false,
         [](MemoryMachine& m) { m.files.AddFile("D:\\Deutsch.lng", "[SETUP]"); }, Finding::Unlisted, "D:\\Deutsch.lng"},
        /* 5 */
        {"a changed manifest under its signature", true,
         [](MemoryMachine& m) {
             // Appending a comment line keeps the manifest well formed, so only the signature can
             // reveal the change.
             m.files.AddFile("D:\\medium.sha256", m.files.Contents("D:\\medium.sha256") + "# more\n");
         },
         Finding::BadSignature, "D:\\medium.sha256"},
        /* 6 */
        {"a signature without its manifest", true, [](MemoryMachine& m) { m.files.RemoveFile("D:\\medium.sha256"); },
         Finding::Damaged, "D:\\medium.sha256"},
        /* 7 */
        {"a manifest that breaks its format", false,
         [](MemoryMachine& m) { m.files.AddFile("D:\\medium.sha256", "# size 1\n"); }, Finding::Damaged,
         "D:\\medium.sha256"},
        /* 8 */
        {"a program changed: left to the copy", false,
         [](MemoryMachine& m) { m.files.AddFile("D:\\koralink.exe", "another program"); }, Finding::Accepted, ""},
        /* 9 */
        {"a library missing: left to the step that loads it", false,
         [](MemoryMachine& m) { m.files.RemoveFile("D:\\krlnkf32.dll"); }, Finding::Accepted, ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        MemoryMachine m;
        m.files.AddDrive('d');
        for (const std::string& name : all) m.files.AddFile("D:\\" + name, "bytes of " + name);
        WriteManifest(m, all, r.sign);
        r.change(m);

        const trust::MediumCheck check = trust::CheckMediumAtStart(m.files, m.system, "D:");
        EXPECT_EQ(check.finding, r.finding) << "row " << row << ": " << r.what;
        EXPECT_EQ(check.file, r.file) << "row " << row << ": " << r.what;
        // An accepted row must report that a manifest was found, and its signed flag must match
        // the row's sign value.
        if (!check.Refused()) {
            ASSERT_TRUE(check.manifest) << "row " << row;
            EXPECT_EQ(check.signedManifest, r.sign) << "row " << row;
        }
    }
}

// A medium without a manifest is not refused. Both flags report false, so a caller can tell an
// unverified medium from a verified one.
TEST_F(MediumCheckTest, AMediumWithoutManifestIsAcceptedUnverified) {
    const trust::MediumCheck check = Check();
    EXPECT_FALSE(check.Refused());
    EXPECT_FALSE(check.manifest);
    EXPECT_FALSE(check.signedManifest);
}

TEST_F(MediumCheckTest, TheRunLogLineSaysWhatWasFoundOfWhichFile) {
    // The manifest lists only the checked files and is unsigned; the printer library is changed
    // afterwards.
    WriteManifest(machine, kChecked, false);
    machine.files.AddFile("D:\\klprtstp.dll", "another library");
    EXPECT_EQ(trust::FindingText(Check()),
              "the installation medium is damaged: D:\\klprtstp.dll differs from the medium's manifest");
}

}  // namespace
}  // namespace kl::test
