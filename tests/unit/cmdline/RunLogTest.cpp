// The run log: a UTF-8 line per event, and never a failure of its own.
#include <gtest/gtest.h>

#include "cmdline/CommandLine.h"
#include "cmdline/RunLog.h"
#include "support/MemoryMachine.h"

namespace kl::test {
namespace {

using cmdline::ExitCode;
using cmdline::RunLog;

// Every log-writing test opens this path and reads the file back from the in-memory file system
// there.
const std::string kPath = "C:\\install-run.log";

class RunLogTest : public ::testing::Test {
protected:
    // A nullopt path means no log was asked for, so the log never opens a file.
    RunLog Open(const std::optional<std::string>& path = kPath) { return RunLog(machine.files, machine.system, path); }

    MemoryMachine machine;
};

TEST_F(RunLogTest, EachEventIsOneStampedUtf8Line) {
    auto log = Open();
    const auto options = std::get<cmdline::UnattendedOptions>(
        cmdline::ParseCommandLine("/VERYSILENT /DIR=\"C:\\Фирма Мирел\\Факс 5\" /ICONS=group"));
    // Choices writes the parsed options back as command-line text, quoting the directory that
    // holds spaces.
    log.Choices(options);
    log.Step("Копирование файлов...");
    log.Error("could not be copied", "C:\\Фирма Мирел\\Факс 5\\koralink.exe");
    log.Line("note", "two\r\nlines\tand a tab");
    // The exit line carries the code's number, 5 for InstalledPartly, and its text.
    log.Exit(ExitCode::InstalledPartly);
    EXPECT_TRUE(log.Writing());
    // The file starts with a UTF-8 byte order mark, and each event is one CRLF line after the
    // machine's clock stamp. CR, LF and tab in a text each become a space, so "two\r\nlines" shows
    // as "two  lines" with two spaces.
    EXPECT_EQ(machine.files.Contents(kPath),
              "\xEF\xBB\xBF"
              "2026-12-12 09:30:15 choices: /VERYSILENT /DIR=\"C:\\Фирма Мирел\\Факс 5\" /ICONS=group\r\n"
              "2026-12-12 09:30:15 step: Копирование файлов...\r\n"
              "2026-12-12 09:30:15 error: could not be copied: C:\\Фирма Мирел\\Факс 5\\koralink.exe\r\n"
              "2026-12-12 09:30:15 note: two  lines and a tab\r\n"
              "2026-12-12 09:30:15 exit: 5 installed, but some files could not be copied\r\n");
}

TEST_F(RunLogTest, ALogThatCannotBeWrittenNeverStopsTheRun) {
    // No log asked for.
    auto none = Open(std::nullopt);
    none.Step("step");
    EXPECT_FALSE(none.Writing());
    EXPECT_EQ(none.Failure(), "");

    // A folder that does not exist.
    auto missing = Open("C:\\no such folder\\run.log");
    EXPECT_NO_THROW(missing.Step("step"));
    EXPECT_FALSE(missing.Writing());
    // Step still returns normally; the failure keeps the system's message for the path that could
    // not be opened.
    EXPECT_EQ(missing.Failure(), "The system cannot find the path specified.");

    // A write that fails half-way: what was written stays, nothing more is tried.
    auto log = Open();
    log.Step("first");
    // From here writing fails, so the log stops. The first line stays as the file's last line, and
    // neither "second" nor the exit line reaches it.
    machine.files.FailWriteNumber(1);
    EXPECT_NO_THROW(log.Step("second"));
    EXPECT_NO_THROW(log.Exit(ExitCode::Installed));
    EXPECT_FALSE(log.Writing());
    EXPECT_FALSE(log.Failure().empty());
    EXPECT_TRUE(machine.files.Contents(kPath).ends_with("step: first\r\n"));
}

}  // namespace
}  // namespace kl::test
