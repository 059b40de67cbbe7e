#include "../install/InstallFixture.h"
#include "registration/ProductIni.h"

namespace kl::test {
namespace {

class ProductIniTest : public InstallFixture {
protected:
    // Passed as the record count on every call. It is zero by default, which the writer raises to
    // 1000, as the Records test shows.
    int reportRecords = 0;
    // The directory is made here so that every test has a place for the file. A test that changes
    // InstallDir must create the new tree itself, as the first test does.
    ProductIniTest() {
        config.InstructionsFileName = "readme.txt";
        machine.files.CreateDirectoryTree(env.InstallDir);
    }
    std::string IniPath() const { return env.InstallDir + "\\koralink.ini"; }
    std::string IniBytes() const { return machine.files.Contents(IniPath()); }
    // Context and OpenLog must come before the call, because the writer takes the fixture's seam
    // and *log.
    std::string Run() {
        Context();
        OpenLog();
        registration::WriteProductIni(seam, config, env.InstallDir, choices.language, reportRecords, *log);
        return machine.files.FromAnsi(IniBytes());
    }
    std::string Value(std::string_view section, std::string_view key) {
        return machine.profiles.ReadString(IniPath(), section, key, "<none>");
    }
};

TEST_F(ProductIniTest, AFreshFileHoldsEveryKeyAndIsLoggedOnceWritten) {
    env.InstallDir = "C:\\Program Files\\Koralink";
    machine.files.CreateDirectoryTree(env.InstallDir);
    // An empty language choice still yields Language=Russian in the expected file.
    choices.language = "";
    // A fresh file has its sections in the order History, User, Setup, Send, Report. SendPath is
    // the install directory plus OUT with a trailing backslash.
    EXPECT_EQ(Run(),
              "[History]\r\nTitle=Koralink\r\nProductName=Koralink\r\nVersion=5.0\r\n\r\n"
              "[User]\r\nLanguage=Russian\r\n\r\n"
              "[Setup]\r\nInstructions=readme.txt\r\n\r\n"
              "[Send]\r\nSendPath=C:\\Program Files\\Koralink\\OUT\\\r\n\r\n"
              "[Report]\r\nRecords=1000\r\n");
    // The file is logged once, and only after it has been written.
    EXPECT_EQ(LogText(), "file: C:\\Program Files\\Koralink\\koralink.ini\r\n");
}

TEST_F(ProductIniTest, AnEarlierFileKeepsTheUsersSettingsAndGetsSetupsOwnKeysReplaced) {
    // The earlier file is stored as ANSI bytes, as the writer would find it on disk.
    machine.files.AddFile(IniPath(), machine.files.ToAnsi("[User]\r\nName=Анна Петрова\r\nLanguage=Russian\r\n"
                                                          "Affiliate=old7\r\n\r\n"
                                                          "[History]\r\nTitle=Koralink 4\r\nVersion=4.2\r\n"
                                                          "Installed=2019\r\n\r\n"
                                                          "[Send]\r\nSendPath=E:\\Faxes\\Out\\\r\n\r\n"
                                                          "[Report]\r\nRecords=250\r\n\r\n"
                                                          "[Modem]\r\nPort=COM3\r\n"));
    config.ProductName = "Koralink Pro";
    choices.language = "English";
    // Existing sections keep their order and the keys setup does not own (Name, Affiliate,
    // Installed, Modem). Title, Version and Language are replaced in place, ProductName is
    // appended to History, and the missing Setup section goes last. The existing SendPath and
    // Records=250 stay, even though a freshly written Records is never below 1000.
    EXPECT_EQ(Run(),
              "[User]\r\nName=Анна Петрова\r\nLanguage=English\r\nAffiliate=old7\r\n\r\n"
              "[History]\r\nTitle=Koralink Pro\r\nVersion=5.0\r\nInstalled=2019\r\nProductName=Koralink Pro\r\n\r\n"
              "[Send]\r\nSendPath=E:\\Faxes\\Out\\\r\n\r\n"
              "[Report]\r\nRecords=250\r\n\r\n"
              "[Modem]\r\nPort=COM3\r\n\r\n"
              "[Setup]\r\nInstructions=readme.txt\r\n");
    // The name line must come back as the same ANSI bytes, not re-encoded as UTF-8.
    EXPECT_TRUE(IniBytes().find("Name=\xC0\xED\xED\xE0 \xCF\xE5\xF2\xF0\xEE\xE2\xE0\r\n") != std::string::npos);
}

TEST_F(ProductIniTest, RecordsAreNeverFewerThanAThousand) {
    // Each row pairs the count passed in with the Records value expected: 0 and -7 both give 1000,
    // 1000 is kept, and larger values pass through.
    const std::pair<int, const char*> rows[] = {
        /* 1 */ {0, "1000"},    /* 2 */ {-7, "1000"},   /* 3 */ {1000, "1000"},
        /* 4 */ {1001, "1001"}, /* 5 */ {5000, "5000"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        // Each row starts with no file, so Records is written fresh rather than kept from the
        // previous row.
        machine.files.RemoveFile(IniPath());
        reportRecords = rows[row].first;
        OpenLog();
        registration::WriteProductIni(seam, config, env.InstallDir, choices.language, reportRecords, *log);
        EXPECT_EQ(Value("Report", "Records"), rows[row].second) << "row " << row + 1;
    }
}

TEST_F(ProductIniTest, TheAffiliateCodeComesFromTheFirstRunningProcessThatCarriesThePrefix) {
    using Names = std::vector<std::string>;
    struct Row {
        Names processes;
        const char* affiliate;
    };
    // The prefix klvh5_ matches in any letter case (row 2) at the start of the file name, also
    // after a directory (row 7). It does not match inside a directory name (row 8) or in the
    // middle of a name (row 5). The code runs to the first dot (row 3), klvh5 without the
    // underscore is skipped (row 4), and the first matching process wins (row 6).
    const Row rows[] = {
        /* 1 */ {{"explorer.exe", "klvh5_partner7.exe"}, "partner7"},
        /* 2 */ {{"KLVH5_abc"}, "abc"},
        /* 3 */ {{"klvh5_a_b.c.exe"}, "a_b"},
        /* 4 */ {{"klvh5.exe", "klvh5_second.exe"}, "second"},
        /* 5 */ {{"myklvh5_x.exe"}, "<none>"},
        /* 6 */ {{"klvh5_first.exe", "klvh5_second.exe"}, "first"},
        /* 7 */ {{"C:\\Users\\Анна\\Downloads\\klvh5_web3.exe"}, "web3"},
        /* 8 */ {{"C:\\klvh5_dir\\setup.exe"}, "<none>"},
        /* 9 */ {{}, "<none>"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        machine.files.RemoveFile(IniPath());
        // emplace gives an empty snapshot for each row, which is distinct from having no snapshot
        // at all; the next test covers that case with reset.
        machine.desktop.processes.emplace();
        // Process ids run from 1 in list order, and list order decides which match comes first.
        for (std::uint32_t id = 0; const std::string& name : rows[row].processes)
            machine.desktop.processes->push_back({++id, name});
        Run();
        EXPECT_EQ(Value("User", "Affiliate"), rows[row].affiliate) << "row " << row + 1;
    }
}

TEST_F(ProductIniTest, WithoutAProcessSnapshotAnEarlierAffiliateStays) {
    machine.files.AddFile(IniPath(), "[User]\r\nAffiliate=old7\r\n");
    // With no snapshot at all, the writer keeps the earlier Affiliate instead of clearing it.
    machine.desktop.processes.reset();
    Run();
    EXPECT_EQ(Value("User", "Affiliate"), "old7");
    // Language is still added to the User section beside the kept Affiliate.
    EXPECT_EQ(Value("User", "Language"), "Russian");
}

TEST_F(ProductIniTest, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string before = "[Modem]\r\nPort=COM3\r\n";
    machine.files.AddFile(IniPath(), before);
    Context();
    OpenLog();
    // The first read fails, so the writer throws. The file bytes and the log must stay as they
    // were.
    machine.files.FailReadNumber(1);

    EXPECT_THROW(registration::WriteProductIni(seam, config, env.InstallDir, choices.language, reportRecords, *log),
                 platform::SystemError);
    EXPECT_EQ(IniBytes(), before);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ProductIniTest, TheUsersLinesComeBackByteForByteWhateverTheirCodePage) {
    // 0x98 has no character in code page 1251; the UTF-8 bytes are no
    // text of that code page either.
    const std::string foreign = "[Notes]\r\nText=\x98\xC0\xE1\r\nUtf=\xD0\x90\r\n";
    // The bytes are stored without conversion, so they are not valid text in the ANSI code page.
    machine.files.AddFile(IniPath(), foreign);
    Run();
    // The writer's own sections follow, but the Notes section must come first, byte for byte.
    EXPECT_TRUE(IniBytes().starts_with(foreign)) << IniBytes();
}

TEST_F(ProductIniTest, AFailedWriteLeavesTheEarlierFileAsItWas) {
    const std::string before = "[Modem]\r\nPort=COM3\r\n";
    machine.files.AddFile(IniPath(), before);
    Context();
    OpenLog();
    // The first write fails. The earlier bytes must still be intact afterwards, with no log line.
    machine.files.FailWriteNumber(1);

    EXPECT_THROW(registration::WriteProductIni(seam, config, env.InstallDir, choices.language, reportRecords, *log),
                 platform::SystemError);
    EXPECT_EQ(IniBytes(), before);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ProductIniTest, AFileThatCannotBeWrittenIsNotLogged) {
    Context();
    OpenLog();
    // There is no earlier file here, and opening the path fails. The exception propagates and
    // nothing is logged.
    machine.files.FailOpen(IniPath());

    EXPECT_THROW(registration::WriteProductIni(seam, config, env.InstallDir, choices.language, reportRecords, *log),
                 platform::SystemError);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
}  // namespace kl::test
