// The associations of the product's document files: class entries under
// HKEY_CLASSES_ROOT and the system's extension list under HKEY_LOCAL_MACHINE.
#include <string>

#include "../install/InstallFixture.h"
#include "registration/FileTypes.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// Values in this key are named by extension, leading dot included, with data of the form "program
// ^.ext".
const std::string kExtensions = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions";
// The short form of the install folder that commands are expected to name when the program is
// present.
const std::string kShortDir = "C:\\PROGRA~1\\Mirel\\Koralink";

class FileTypesTest : public InstallFixture {
protected:
    // All five programs are placed in the install folder so registration finds them; a test that
    // removes one sees the full-path form instead.
    FileTypesTest() {
        for (const char* program : {"klmanager.exe", "phbook.exe", "scripted.exe", "logbook.exe", "klsched.exe"})
            machine.files.AddFile(env.InstallDir + "\\" + program, "program");
    }

    std::optional<std::string> Classes(const std::string& key) const {
        return machine.registry.Get(RegRoot::ClassesRoot, key, "");
    }
    std::optional<std::string> ExtensionList(const std::string& extension) const {
        return machine.registry.Get(RegRoot::LocalMachine, kExtensions, extension);
    }
    void Register() { Register(seam); }
    // Takes the machine as a parameter so the denial test can register on a second, separate
    // machine.
    void Register(platform::Machine& on) {
        registration::RegisterFileTypes(on, env.InstallDir, {choices, config.VoiceVersion, env.clientServer});
    }
    // Either root is enough to count, because some tests care only whether a kind is associated at
    // all.
    bool Associated(const std::string& extension) const {
        return Classes(extension).has_value() || ExtensionList(extension).has_value();
    }
};

TEST_F(FileTypesTest, EveryTickedKindIsAssociatedInBothRoots) {
    struct Row {
        const char* extension;
        const char* progId;
        const char* description;
        // klmanager.exe has nine letters before the dot and so gets the short name KLMANA~1.EXE;
        // the other names fit eight letters and stay as they are.
        const char* program;  // short form in the destination folder
        const char* argument;
    };
    // The command is the quoted program plus the argument; the extension list holds the unquoted
    // program, " ^" and the extension. Row 5, for example, expects
    // "\"C:\\PROGRA~1\\Mirel\\Koralink\\klsched.exe\"" with no argument.
    const Row rows[] = {
        /* 1 */ {".mix", "Koralink.MixFile", "Koralink Mixed Message File", "KLMANA~1.EXE", " \"%1\""},
        /* 2 */ {".bkl", "Koralink.PhoneBookFile", "Koralink Phone Book File", "phbook.exe", " \"%1\""},
        /* 3 */ {".kla", "Koralink.ScriptFile", "Koralink Remote Control Script File", "scripted.exe", " \"%1\""},
        /* 4 */ {".klg", "Koralink.LogBookFile", "Koralink Log Book File", "logbook.exe", " \"%1\""},
        /* 5 */ {".kls", "Koralink.SchedFile", "Koralink Delivery Schedule File", "klsched.exe", ""},
        /* 6 */ {".klx", "Koralink.ImageFile", "Koralink Fa\xD1\x81simile Message File", "KLMANA~1.EXE", " \"%1\""},
        /* 7 */ {".klc", "Koralink.CoverPageFile", "Koralink Cover Page File", "KLMANA~1.EXE", " \"%1\""},
    };
    Register();
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE("row " + std::to_string(row + 1) + " " + r.extension);
        const std::string program = kShortDir + "\\" + r.program;
        EXPECT_EQ(Classes(r.extension), r.progId);
        EXPECT_EQ(Classes(r.progId), r.description);
        EXPECT_EQ(Classes(std::string(r.progId) + "\\shell\\open\\command"), "\"" + program + "\"" + r.argument);
        EXPECT_EQ(ExtensionList(r.extension), program + " ^" + r.extension);
    }
}

TEST_F(FileTypesTest, VoiceAndScriptFilesFollowTheEditionAndTheInstallationType) {
    struct Row {
        bool voice, clientServer, server;
        // Reading the rows: .mix goes with the voice edition, and .kla goes with the server choice
        // in a client-server installation and with the voice edition otherwise.
        bool mix, kla;  // associated
    };
    const Row rows[] = {
        /* 1 */ {true, false, false, true, true},
        /* 2 */ {false, false, false, false, false},
        /* 3 */ {false, true, true, false, true},
        /* 4 */ {true, true, false, true, false},
        /* 5 */ {true, true, true, true, true},
        /* 6 */ {false, true, false, false, false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE("row " + std::to_string(row + 1));
        // Each row first clears what the previous row wrote, so a stale entry cannot make a kind
        // look associated.
        machine.registry.DeleteKeyTree(RegRoot::ClassesRoot, ".mix");
        machine.registry.DeleteKeyTree(RegRoot::ClassesRoot, ".kla");
        machine.registry.DeleteKeyTree(RegRoot::LocalMachine, kExtensions);
        config.VoiceVersion = r.voice;
        env.clientServer = r.clientServer;
        choices.server = r.server;
        // The client choice is set only for a client-server installation that is not the server.
        choices.client = r.clientServer && !r.server;
        Register();
        EXPECT_EQ(Associated(".mix"), r.mix);
        EXPECT_EQ(Associated(".kla"), r.kla);
        EXPECT_TRUE(Classes(".klx").has_value() && ExtensionList(".klx").has_value()) << "other kinds always";
    }
}

TEST_F(FileTypesTest, KindsNotTickedAreLeftAsTheyAre) {
    // These foreign entries for .klg must survive because LogBook is unticked.
    machine.registry.Set(RegRoot::ClassesRoot, ".klg", "", "Other.LogFile");
    machine.registry.Set(RegRoot::LocalMachine, kExtensions, ".klg", "other.exe ^.klg");
    for (const FileKind kind : {FileKind::LogBook, FileKind::VoicePack, FileKind::RemoteScript})
        choices.fileKinds.Set(kind, false);
    Register();
    EXPECT_EQ(Classes(".klg"), "Other.LogFile");
    EXPECT_EQ(ExtensionList(".klg"), "other.exe ^.klg");
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::ClassesRoot, "Koralink.LogBookFile"));
    // With VoicePack and RemoteScript unticked, neither .mix nor .kla is written, while .bkl stays
    // ticked and is associated.
    EXPECT_FALSE(Associated(".mix"));
    EXPECT_FALSE(Associated(".kla"));
    EXPECT_TRUE(Associated(".bkl"));
}

TEST_F(FileTypesTest, AMissingProgramIsNamedByItsFullPathQuotedForItsBlanks) {
    machine.files.RemoveFile(env.InstallDir + "\\klsched.exe");
    machine.files.RemoveFile(env.InstallDir + "\\phbook.exe");
    Register();
    // A missing program is named by its long full path, quoted in the command because the folder
    // has blanks. The extension list keeps the path unquoted.
    EXPECT_EQ(Classes("Koralink.SchedFile\\shell\\open\\command"), "\"" + env.InstallDir + "\\klsched.exe\"");
    EXPECT_EQ(Classes("Koralink.PhoneBookFile\\shell\\open\\command"), "\"" + env.InstallDir + "\\phbook.exe\" \"%1\"");
    EXPECT_EQ(ExtensionList(".kls"), env.InstallDir + "\\klsched.exe ^.kls");
}

TEST_F(FileTypesTest, AFailedWriteIsAnErrorAfterEveryClassEntry) {
    machine.registry.Deny(RegRoot::LocalMachine);
    EXPECT_THROW(Register(), platform::SystemError);
    // Class entries are written for all rows before the first extension-list write, so .klc is
    // present when the denied root throws.
    EXPECT_EQ(Classes(".klc"), "Koralink.CoverPageFile") << "the class entries come first, the last row included";

    // A separate machine is used because the fixture's machine already holds class entries from
    // the first call.
    MemoryMachine other;
    other.registry.Deny(RegRoot::ClassesRoot);
    platform::Machine seamOfOther = other.Machine();
    EXPECT_THROW(Register(seamOfOther), platform::SystemError);
    // With the class root denied, the throw comes before any extension-list value is written.
    EXPECT_FALSE(other.registry.Get(RegRoot::LocalMachine, kExtensions, ".mix").has_value());
}

}  // namespace
}  // namespace kl::test
