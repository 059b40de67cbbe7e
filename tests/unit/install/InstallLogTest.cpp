/*
 * Tests the install log kept in install.log. Each Folder or File call appends one prefixed line
 * ending in CR LF, and the line can be read back straight away. A failed write throws SystemError
 * and keeps the earlier lines. Opening the log empties an existing one, and a missing folder
 * throws.
 */
#include "InstallFixture.h"

namespace kl::test {
namespace {

class InstallLogTest : public InstallFixture {};

TEST_F(InstallLogTest, LinesAreWrittenAtOnceInTheAnsiCodePage) {
    auto& log = OpenLog();
    log.Folder("C:\\Program Files\\Mirel\\Koralink\\Данные");
    EXPECT_EQ(LogText(), "folder: C:\\Program Files\\Mirel\\Koralink\\\xC4\xE0\xED\xED\xFB\xE5\r\n");
    log.File("C:\\a.lnk");
    EXPECT_TRUE(LogText().ends_with("\r\nfile: C:\\a.lnk\r\n")) << LogText();
}

TEST_F(InstallLogTest, AFailedWriteIsAnErrorAndKeepsWhatWasWritten) {
    auto& log = OpenLog();
    log.File("first");
    machine.files.FailWriteNumber(1);
    EXPECT_THROW(log.File("second"), platform::SystemError);
    EXPECT_EQ(LogText(), "file: first\r\n");
}

TEST_F(InstallLogTest, AnExistingLogIsEmptiedAndAMissingFolderIsAnError) {
    machine.files.AddFile(env.InstallDir + "\\install.log", "old lines\r\n");
    OpenLog();
    EXPECT_EQ(LogText(), "");
    EXPECT_THROW(install::InstallLog(machine.files, "C:\\missing\\install.log"), platform::SystemError);
}

}  // namespace
}  // namespace kl::test
