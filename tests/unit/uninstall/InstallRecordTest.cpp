/*
 * Checks that ParseInstallLog turns install.log text into a record. The version line yields the
 * product name and number, rootfolder, folder and file lines are kept with their line numbers, and
 * other lines are set aside with a reason. A log without a version line counts as damaged.
 */
#include "uninstall/InstallRecord.h"

#include <gtest/gtest.h>

#include "support/MemoryFileSystem.h"

namespace kl::test {
namespace {

using uninstall::InstallRecord;
using uninstall::ParseInstallLog;

TEST(InstallRecord, ReadsTheLinesOfALogAndSetsAsideTheRest) {
    MemoryFileSystem files;
    const std::string text =
        "start: 9:30:15 12.12.2026\r\n"
        "version: Koralink 5.0\r\n"
        "rootfolder: C:\\Program Files\\Mirel\r\n"
        "folder: C:\\K\\OUT\r\n"
        "\r\n"
        "file: C:\\K\\\xEF\xF0\xE8\xEC\xE5\xF0.txt\n"  // a Cyrillic name, a lone LF
        "registry: HKLM\\Software\r\n"
        "file: C:\\K\\a\tb\r\n"
        "file: C:\\K\\cut";
    const InstallRecord record = ParseInstallLog(files, text);

    EXPECT_EQ(record.productVersion, "Koralink 5.0");
    EXPECT_EQ(record.ProductName(), "Koralink");
    EXPECT_EQ(record.VersionNumber(), "5.0");
    EXPECT_EQ(record.rootFolder, "C:\\Program Files\\Mirel");
    ASSERT_EQ(record.folders.size(), 1u);
    EXPECT_EQ(record.folders[0].line, 4u);
    ASSERT_EQ(record.files.size(), 1u);
    EXPECT_EQ(record.files[0].path, "C:\\K\\пример.txt");
    EXPECT_EQ(record.files[0].line, 6u);
    // Three lines are set aside: the registry line, a line with a tab reported as "not text" with
    // the tab shown as '?', and a last line without a line end reported as "cut off".
    ASSERT_EQ(record.setAside.size(), 3u);
    EXPECT_EQ(record.setAside[0].line, 7u);
    EXPECT_EQ(record.setAside[1].reason, "not text");
    EXPECT_EQ(record.setAside[1].excerpt, "file: C:\\K\\a?b");
    EXPECT_EQ(record.setAside[2].reason, "cut off");
    EXPECT_TRUE(record.damaged);
}

TEST(InstallRecord, ALogWithoutItsVersionIsDamaged) {
    MemoryFileSystem files;
    EXPECT_TRUE(ParseInstallLog(files, "file: C:\\K\\a.exe\r\n").damaged);
    EXPECT_TRUE(ParseInstallLog(files, "").damaged);
    EXPECT_FALSE(ParseInstallLog(files, "version: Koralink 5.0\r\n").damaged);
    // A version line with nothing after the product name gives an empty VersionNumber.
    EXPECT_EQ(ParseInstallLog(files, "version: Koralink \r\n").VersionNumber(), "");
}

}  // namespace
}  // namespace kl::test
