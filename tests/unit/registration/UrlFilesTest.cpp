/*
 * Tests registration::CreateUrlFiles. It writes koralink.url for the home page, mailto.url for the
 * support address and, when a tutorial address is set, tutorial.url. Each file is an
 * [InternetShortcut] section with one URL line, and a scheme is added only when the address lacks
 * one. The fixture sets the home and mail addresses, and Url reads a file's raw bytes from the
 * install directory. Each file is logged after it is written, in that order. If one cannot be
 * opened, the call throws, the earlier files stay written and logged, and the later ones are not
 * written.
 */
#include "../install/InstallFixture.h"
#include "registration/UrlFiles.h"

namespace kl::test {
namespace {

class UrlFilesTest : public InstallFixture {
protected:
    UrlFilesTest() {
        config.HomePage = "www.mirel.example";
        config.MailTo = "support@mirel.example";
    }
    std::string Url(std::string_view name) const {
        return machine.files.Contents(env.InstallDir + "\\" + std::string(name));
    }
};

TEST_F(UrlFilesTest, WritesThreeShortcutsInTheAnsiCodePageAndLogsEachInTurn) {
    // The Cyrillic part of the tutorial address must reach the file as ANSI code page bytes, not
    // UTF-8.
    config.Tutorial = "www.mirel.example/учебник";
    Context();
    OpenLog();
    // An older, longer koralink.url must be replaced whole, with no tail left over.
    machine.files.AddFile(env.InstallDir + "\\koralink.url", "old and longer contents that must go");
    registration::CreateUrlFiles(machine.files, config, env.InstallDir, *log);

    EXPECT_EQ(Url("koralink.url"), "[InternetShortcut]\r\nURL=http://www.mirel.example\r\n");
    EXPECT_EQ(Url("mailto.url"), "[InternetShortcut]\r\nURL=mailto:support@mirel.example\r\n");
    EXPECT_EQ(Url("tutorial.url"),
              "[InternetShortcut]\r\nURL=http://www.mirel.example/\xF3\xF7\xE5\xE1\xED\xE8\xEA\r\n");
    EXPECT_EQ(LogText(),
              "file: C:\\Program Files\\Mirel\\Koralink\\koralink.url\r\n"
              "file: C:\\Program Files\\Mirel\\Koralink\\mailto.url\r\n"
              "file: C:\\Program Files\\Mirel\\Koralink\\tutorial.url\r\n");
}

TEST_F(UrlFilesTest, WithoutATutorialOnlyTwoFilesAreWrittenAndLogged) {
    Context();
    OpenLog();
    registration::CreateUrlFiles(machine.files, config, env.InstallDir, *log);

    // Without a tutorial address, there is neither a tutorial.url nor a log line for it.
    EXPECT_FALSE(machine.files.Has(env.InstallDir + "\\tutorial.url"));
    EXPECT_EQ(LogText(),
              "file: C:\\Program Files\\Mirel\\Koralink\\koralink.url\r\n"
              "file: C:\\Program Files\\Mirel\\Koralink\\mailto.url\r\n");
}

TEST_F(UrlFilesTest, TheSchemeIsAddedOnlyWhereTheAddressHasNone) {
    struct Row {
        const char* homePage;
        const char* mailTo;
        const char* homeLine;
        const char* mailLine;
    };
    // A scheme is recognised in any letter case (row 3), but a :// further into the address does
    // not count (row 4). Empty addresses still get their scheme (rows 4 and 5), and a bare
    // "mailto" with no colon is treated as an address (row 5).
    const Row rows[] = {
        /* 1 */ {"www.mirel.example", "a@b.example", "URL=http://www.mirel.example", "URL=mailto:a@b.example"},
        /* 2 */
        {"http://www.mirel.example", "mailto:a@b.example", "URL=http://www.mirel.example", "URL=mailto:a@b.example"},
        /* 3 */
        {"HTTPS://mirel.example/x", "MAILTO:a@b.example", "URL=HTTPS://mirel.example/x", "URL=MAILTO:a@b.example"},
        /* 4 */ {"www.mirel.example:8080/a://b", "", "URL=http://www.mirel.example:8080/a://b", "URL=mailto:"},
        /* 5 */ {"", "mailto", "URL=http://", "URL=mailto:mailto"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        config.HomePage = rows[row].homePage;
        config.MailTo = rows[row].mailTo;
        // The context and log are renewed on each row, and the files are overwritten in place.
        Context();
        OpenLog();
        registration::CreateUrlFiles(machine.files, config, env.InstallDir, *log);
        EXPECT_EQ(Url("koralink.url"), "[InternetShortcut]\r\n" + std::string(rows[row].homeLine) + "\r\n")
            << "row " << row + 1;
        EXPECT_EQ(Url("mailto.url"), "[InternetShortcut]\r\n" + std::string(rows[row].mailLine) + "\r\n")
            << "row " << row + 1;
    }
}

TEST_F(UrlFilesTest, AFileThatCannotBeWrittenIsAnErrorAndTheEarlierOneStaysLogged) {
    config.Tutorial = "www.mirel.example/tutorial";
    Context();
    OpenLog();
    // mailto.url is the second file, so koralink.url is already written and logged when the open
    // fails, and tutorial.url is never reached.
    machine.files.FailOpen(env.InstallDir + "\\mailto.url");

    EXPECT_THROW(registration::CreateUrlFiles(machine.files, config, env.InstallDir, *log), platform::SystemError);
    EXPECT_TRUE(machine.files.Has(env.InstallDir + "\\koralink.url"));
    EXPECT_FALSE(machine.files.Has(env.InstallDir + "\\tutorial.url"));
    EXPECT_EQ(LogText(), "file: C:\\Program Files\\Mirel\\Koralink\\koralink.url\r\n");
}

}  // namespace
}  // namespace kl::test
