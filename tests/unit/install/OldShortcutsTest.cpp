#include "InstallFixture.h"
#include "install/OldShortcuts.h"

namespace kl::test {
namespace {

class OldShortcutsTest : public InstallFixture {
protected:
    std::string OldLog() const { return env.InstallDir + "\\install.log"; }
};

// Which lines of an old log name a shortcut to remove. Only a line in the
// form the installer writes, naming a .lnk file inside a folder that
// receives the product's shortcuts, does.
TEST_F(OldShortcutsTest, OnlyFileLinesOfShortcutsInShortcutFoldersNameOne) {
    struct Row {
        std::string line;
        std::string expected;  // empty: no shortcut
    };
    const std::string group = env.ProgramsDir + "\\Koralink 5.0\\Koralink.lnk";
    const Row rows[] = {
        /* 0 */ {"file: " + group, group},
        /* 1 */ {"file: " + env.SendToDir + "\\Koralink.lnk", env.SendToDir + "\\Koralink.lnk"},
        /* 2 */ {"file: " + env.DesktopDir + "\\Koralink.LNK", env.DesktopDir + "\\Koralink.LNK"},
        /* 3 */ {"file: " + env.QuickLaunchDir + "\\K.lnk", env.QuickLaunchDir + "\\K.lnk"},
        /* 4 */ {"file: c:\\programdata\\programs\\Old group\\a.lnk", "c:\\programdata\\programs\\Old group\\a.lnk"},
        /* 5 */ {"file: " + env.DesktopDir + "\\data.lnk.txt", ""},
        /* 6 */ {"file: " + env.InstallDir + "\\koralink.exe", ""},
        /* 7 */ {"file: C:\\data.lnk", ""},
        /* 8 */ {"file: " + env.InstallDir + "\\notes.lnk", ""},
        /* 9 */ {"folder: " + group, ""},
        /* 10 */ {"old file: " + group, ""},
        /* 11 */ {" file: " + group, ""},
        /* 12 */ {"file: " + env.SendToDir + "\\..\\..\\evil.lnk", ""},
        /* 13 */ {"file: " + env.SendToDir + "\\.\\a.lnk", ""},
        /* 14 */ {"file: " + env.SendToDir + "\\\\a.lnk", ""},
        /* 15 */ {"file: Koralink.lnk", ""},
        /* 16 */ {"file: .lnk", ""},
        /* 17 */ {"file: " + env.SendToDir + "\\.lnk", env.SendToDir + "\\.lnk"},
        /* 18 */ {"file: " + env.SendToDir + "x\\a.lnk", ""},  // a sibling whose name begins the same
        /* 19 */ {"file: ", ""},
        /* 20 */ {"", ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_EQ(install::OldShortcutPath(env, rows[row].line), rows[row].expected)
            << "row " << row << ": " << rows[row].line;
}

TEST_F(OldShortcutsTest, TheShortcutsOfTheOldLogAreDeletedAndOtherFilesStay) {
    const std::string group = env.ProgramsDir + "\\Коралинк\\Коралинк.lnk";
    const std::string sendTo = env.SendToDir + "\\Koralink.lnk";
    const std::string desktop = env.DesktopDir + "\\Koralink.lnk";
    const std::string readOnly = env.QuickLaunchDir + "\\Koralink.lnk";
    const std::string program = env.InstallDir + "\\koralink.exe";
    const std::string data = env.DesktopDir + "\\data.lnk.txt";
    for (const std::string& path : {group, sendTo, desktop, program, data}) machine.files.AddFile(path, "x");
    machine.files.AddFile(readOnly, "x", platform::attr::ReadOnly);
    // Lines ended by CR LF, a lone LF and a lone CR, the last by nothing; a
    // line for a shortcut that is gone already; the group in the code page.
    machine.AddProfile(OldLog(), "start: 9:30:15 01.02.2020\r\nfolder: " + env.InstallDir + "\r\nfile: " + program +
                                     "\r\nfile: " + group + "\nfile: " + env.SendToDir + "\\gone.lnk\rfile: " +
                                     readOnly + "\r\nfile: " + data + "\r\nfile: " + sendTo + "\r\nfile: " + desktop);
    Context();
    install::DeleteOldShortcuts(machine.files, env);

    EXPECT_FALSE(machine.files.Has(group));
    EXPECT_FALSE(machine.files.Has(sendTo));
    EXPECT_FALSE(machine.files.Has(desktop));
    EXPECT_TRUE(machine.files.Has(readOnly));  // refused by the system, silently
    EXPECT_TRUE(machine.files.Has(program));
    EXPECT_TRUE(machine.files.Has(data));
    EXPECT_TRUE(machine.files.Has(OldLog()));  // replaced later, by the new log
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(OldShortcutsTest, WithoutAnOldLogNothingHappens) {
    const std::string sendTo = env.SendToDir + "\\Koralink.lnk";
    machine.files.AddFile(sendTo, "x");
    Context();
    EXPECT_NO_THROW(install::DeleteOldShortcuts(machine.files, env));
    EXPECT_TRUE(machine.files.Has(sendTo));
}

TEST_F(OldShortcutsTest, AnOldLogThatCannotBeReadIsAnError) {
    const std::string sendTo = env.SendToDir + "\\Koralink.lnk";
    machine.files.AddFile(sendTo, "x");
    machine.files.AddFile(OldLog(), "file: " + sendTo + "\r\n");
    Context();

    machine.files.FailOpen(OldLog());
    EXPECT_THROW(install::DeleteOldShortcuts(machine.files, env), platform::SystemError);

    MemoryMachine other;
    other.files.AddFile(sendTo, "x");
    other.files.AddFile(OldLog(), "file: " + sendTo + "\r\n");
    other.files.FailReadNumber(1);
    EXPECT_THROW(install::DeleteOldShortcuts(other.files, env), platform::SystemError);
    EXPECT_TRUE(other.files.Has(sendTo));
}

}  // namespace
}  // namespace kl::test
