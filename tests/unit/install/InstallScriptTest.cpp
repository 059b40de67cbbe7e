/*
 * Tests the two script steps, run in order on an open log. CreateScriptFolders makes the folders
 * in the medium's directory list and logs them. CopyScriptFiles copies the file-list, if-not-exist
 * and platform-section entries through the file copier. The steps are checked against the script
 * in the selected ini and the platform code. The log, the dialogs and the progress bar record what
 * happened. The path helpers LastCharPos and CopyDestination are checked on their own.
 */
#include "InstallFixture.h"
#include "install/InstallScript.h"

namespace kl::test {
namespace {

class InstallScriptTest : public InstallFixture {
protected:
    // The system and printer-driver folders must exist, because entries marked "$" and "%" copy
    // into them and a missing folder would make those copies fail.
    InstallScriptTest() {
        machine.files.AddDirectory(env.SystemDir);
        machine.files.AddDirectory(env.PrinterDriverDir);
    }

    // The script on the medium, and the source files its copy entries name.
    void Script(const std::string& text) { machine.AddProfile("D:\\setup.ini", text); }
    // Each source goes directly under D:\, which is where the fixture's SourceDir points.
    void Sources(std::initializer_list<std::pair<const char*, const char*>> files) {
        for (const auto& [name, bytes] : files) machine.files.AddFile(std::string("D:\\") + name, bytes);
    }

    // Both script steps, as the sequence runs them, on an open log.
    void Run() {
        Context();
        OpenLog();
        install::CreateScriptFolders(*context, *log);
        install::CopyScriptFiles(*context, *log);
    }

    // Builds the place in the install folder where an unmarked script value lands.
    std::string Dest(const std::string& relative) const { return env.InstallDir + "\\" + relative; }
};

TEST_F(InstallScriptTest, LastCharPosIsOneBasedAndZeroWhenAbsent) {
    // The last backslash in "a\b\c" is at zero-based index 3, so the one-based answer is 4.
    EXPECT_EQ(install::LastCharPos('\\', "a\\b\\c"), 4u);
    EXPECT_EQ(install::LastCharPos('\\', "\\"), 1u);
    EXPECT_EQ(install::LastCharPos('\\', "abc"), 0u);
    EXPECT_EQ(install::LastCharPos('\\', ""), 0u);
}

// A marker counts only as the first character of the value; the rest is
// joined to its folder with one backslash.
TEST_F(InstallScriptTest, CopyDestinationFollowsTheMarkerAtTheStartOfTheValue) {
    // The fields are the application, system and printer-driver folders, in that order, as rows 0,
    // 1 and 5 show.
    const install::CopyFolders folders{"C:\\App", "C:\\Sys", "C:\\Drv"};
    struct Row {
        const char* value;
        const char* expected;
    };
    // Rows 2 and 10 show that a marker with no backslash after it still gets exactly one. Rows 3
    // and 4 show that a second marker is kept as an ordinary character. Row 9 shows that an empty
    // value gives the application folder plus a backslash.
    const Row rows[] = {
        /* 0 */ {"$\\a.dll", "C:\\Sys\\a.dll"},
        /* 1 */ {"%\\p.drv", "C:\\Drv\\p.drv"},
        /* 2 */ {"$a.dll", "C:\\Sys\\a.dll"},
        /* 3 */ {"%\\$x.drv", "C:\\Drv\\$x.drv"},
        /* 4 */ {"$\\%x.dll", "C:\\Sys\\%x.dll"},
        /* 5 */ {"data\\x.dll", "C:\\App\\data\\x.dll"},
        /* 6 */ {"data\\50%.txt", "C:\\App\\data\\50%.txt"},
        /* 7 */ {"cost$.txt", "C:\\App\\cost$.txt"},
        /* 8 */ {"$\\sub\\b.dll", "C:\\Sys\\sub\\b.dll"},
        /* 9 */ {"", "C:\\App\\"},
        /* 10 */ {"$", "C:\\Sys\\"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_EQ(install::CopyDestination(folders, rows[row].value), rows[row].expected)
            << "row " << row << ": " << rows[row].value;
}

TEST_F(InstallScriptTest, TheLogListsFoldersDeepestFirstThenEveryCopiedFileInScriptOrder) {
    // Folder "d\" logs both "d\" and "d". Folder "a" is logged twice, once under a\b\c and again
    // under a\e. This shows that each entry logs its whole chain of parents, deepest first.
    Script(
        "[main]\nProductName=Koralink\n"
        "[directory list]\n1=a\\b\\c\n2=d\\\n3=a\\e\n"
        "[file list]\na.dll=$\\a.dll\np.drv=%\\p.drv\nreadme.txt=a\\readme.txt\ncost$.txt=a\\cost$.txt\n"
        "missing.txt=a\\missing.txt\n"
        "[if not exist]\nkeep.ini=a\\keep.ini\nnew.ini=a\\new.ini\nsys.dll=$\\sys.dll\n"
        "[Win9x]\nw9.dll=a\\w9.dll\n"
        "[Win2K]\nw2k.dll=a\\w2k.dll\n");
    // Each source copied should have a distinct length from 1 to 6, so the progress sum shows
    // exactly which ones were copied.
    Sources({{"a.dll", "1"},
             {"p.drv", "22"},
             {"readme.txt", "333"},
             {"cost$.txt", "4444"},
             {"keep.ini", "new"},
             {"new.ini", "55555"},
             {"sys.dll", "new"},
             {"w9.dll", "9"},
             {"w2k.dll", "666666"}});
    // These two destinations already exist, so their if-not-exist entries are skipped without a
    // log line. The w9.dll entry is skipped because the fixture's platform code 3 selects only
    // [Win2K].
    machine.files.AddFile(Dest("a\\keep.ini"), "user's");
    machine.files.AddFile(env.SystemDir + "\\sys.dll", "newer");
    Run();

    const std::string d = env.InstallDir;
    EXPECT_EQ(LogText(),
              "folder: " + d + "\\a\\b\\c\r\nfolder: " + d + "\\a\\b\r\nfolder: " + d +
                  "\\a\r\n"  //
                  "folder: " +
                  d + "\\d\\\r\nfolder: " + d +
                  "\\d\r\n"  //
                  "folder: " +
                  d + "\\a\\e\r\nfolder: " + d +
                  "\\a\r\n"                                                         //
                  "file: C:\\WINDOWS\\system32\\a.dll\r\n"                          //
                  "file: C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86\\p.drv\r\n"  //
                  "file: " +
                  d + "\\a\\readme.txt\r\nfile: " + d +
                  "\\a\\cost$.txt\r\n"  //
                  "file: " +
                  d +
                  "\\a\\missing.txt\r\n"  //
                  "file: " +
                  d +
                  "\\a\\new.ini\r\n"  //
                  "file: " +
                  d + "\\a\\w2k.dll\r\n");
    EXPECT_TRUE(machine.files.DirectoryExists(Dest("a\\b\\c")));
    EXPECT_TRUE(machine.files.DirectoryExists(Dest("d")));
    EXPECT_EQ(machine.files.Contents(env.SystemDir + "\\a.dll"), "1");
    EXPECT_EQ(machine.files.Contents(env.PrinterDriverDir + "\\p.drv"), "22");
    EXPECT_EQ(machine.files.Contents(Dest("a\\cost$.txt")), "4444");
    EXPECT_EQ(machine.files.Contents(Dest("a\\keep.ini")), "user's");
    EXPECT_EQ(machine.files.Contents(env.SystemDir + "\\sys.dll"), "newer");
    EXPECT_FALSE(machine.files.Has(Dest("a\\w9.dll")));

    // Only missing.txt fails, and its log line is still written before the copy is attempted.
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, Dest("a\\missing.txt") + " Ошибка при копировании файла");
    // This is the same 1000 that the fixture sets as NeedDiskSpace, and setting it is the first
    // screen event.
    EXPECT_EQ(screens.progressMaximum, 1000);
    EXPECT_EQ(screens.progressPosition, 1u + 2 + 3 + 4 + 5 + 6);
    EXPECT_EQ(screens.events.front(), "maximum: 1000");
}

TEST_F(InstallScriptTest, ThePlatformCodeChoosesItsOwnSectionOnly) {
    struct Row {
        int platformCode;
        const char* copied;  // nullptr: none
    };
    // Code 1 reads [Win9x] and code 3 reads [Win2K]. Code 2 would read a section this script
    // lacks, and codes 0 and 4 read no section.
    const Row rows[] = {
        /* 0 */ {1, "w9.dll"},
        /* 1 */ {2, nullptr},  // no "WinNT" section in the script
        /* 2 */ {3, "w2k.dll"},
        /* 3 */ {0, nullptr},
        /* 4 */ {4, nullptr},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        // Every row gets a fresh machine, so the dialogs and log of one row cannot leak into the
        // next.
        MemoryMachine m;
        m.AddProfile("D:\\setup.ini", "[Win9x]\nw9.dll=w9.dll\n[Win2K]\nw2k.dll=w2k.dll\n");
        m.files.AddFile("D:\\w9.dll", "9");
        m.files.AddFile("D:\\w2k.dll", "2");
        m.files.AddDirectory(env.InstallDir);
        platform::Machine rowSeam = m.Machine();
        config::Environment rowEnv = env;
        rowEnv.platformCode = rows[row].platformCode;
        install::InstallContext c = ContextOn(rowSeam, rowEnv, screens);
        install::InstallLog rowLog(m.files, env.InstallDir + "\\install.log");

        install::CopyScriptFiles(c, rowLog);

        // When nothing is copied, the log file exists but holds no text.
        const std::string expected = rows[row].copied ? "file: " + Dest(rows[row].copied) + "\r\n" : "";
        EXPECT_EQ(m.files.Contents(env.InstallDir + "\\install.log"), expected) << "row " << row;
        EXPECT_TRUE(m.dialogs.Shown().empty()) << "row " << row;
    }
}

TEST_F(InstallScriptTest, TheActiveScriptIsReadAndAMissingOneDoesNothing) {
    // ScriptIniName picks the script, so setup.ini's own entries are ignored.
    config.ScriptIniName = "client.ini";
    Script("[directory list]\n1=setup\n[file list]\na.dll=a.dll\n");
    machine.AddProfile("D:\\client.ini", "[directory list]\n1=client\n");
    Run();
    EXPECT_EQ(LogText(), "folder: " + Dest("client") + "\r\n");

    config.ScriptIniName = "server.ini";
    // A second Run reopens the log, which empties it. With no server.ini present, nothing is
    // written and no dialog is shown.
    Run();
    EXPECT_EQ(LogText(), "");
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(InstallScriptTest, AReadOnlyDestinationIsRefusedAndTheNextEntryStillCopied) {
    Script("[file list]\na.txt=a.txt\nb.txt=b.txt\n");
    Sources({{"a.txt", "new a"}, {"b.txt", "new b"}});
    // The failure on a.txt does not stop the list: b.txt is still copied, and both lines are
    // logged.
    machine.files.AddFile(Dest("a.txt"), "old a", platform::attr::ReadOnly);
    Run();
    EXPECT_EQ(machine.files.Contents(Dest("a.txt")), "old a");
    EXPECT_EQ(machine.files.Contents(Dest("b.txt")), "new b");
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, Dest("a.txt") + " Ошибка при копировании файла");
    EXPECT_EQ(LogText(), "file: " + Dest("a.txt") + "\r\nfile: " + Dest("b.txt") + "\r\n");
}

}  // namespace
}  // namespace kl::test
