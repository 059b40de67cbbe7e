/*
 * Tests WriteLogHeader, which writes three lines: the start time and date from one clock reading,
 * the product name with its version, and the root folder under ProgramFilesDir. A failing write
 * throws, and the lines written before it are kept.
 */
#include "InstallFixture.h"
#include "install/LogHeader.h"

namespace kl::test {
namespace {

class LogHeaderTest : public InstallFixture {};

TEST_F(LogHeaderTest, ThreeLinesFromTheClockTheVersionAndTheRootFolder) {
    struct Row {
        const char* versionNumber;
        const char* installPath;
        const char* versionLine;
        const char* rootLine;
    };
    // The root folder is ProgramFilesDir followed by the install path's first folder. Rows 2 and 3
    // show that a path with no backslash, or an empty path, leaves ProgramFilesDir alone.
    const Row rows[] = {
        /* 0 */ {"5.0", "Mirel\\Koralink", "version: Koralink 5.0", "rootfolder: C:\\Program Files\\Mirel"},
        /* 1 */ {"", "Mirel\\Koralink", "version: Koralink ", "rootfolder: C:\\Program Files\\Mirel"},
        /* 2 */ {"5.0", "Koralink", "version: Koralink 5.0", "rootfolder: C:\\Program Files\\"},
        /* 3 */ {"5.0", "", "version: Koralink 5.0", "rootfolder: C:\\Program Files\\"},
        /* 4 */
        {"5.0", "Мирел\\Коралинк\\5", "version: Koralink 5.0", "rootfolder: C:\\Program Files\\\xCC\xE8\xF0\xE5\xEB"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        config.VersionNumber = rows[row].versionNumber;
        config.InstallPath = rows[row].installPath;
        Context();
        OpenLog();
        install::WriteLogHeader(*log, machine.system, config, env);
        EXPECT_EQ(LogText(), std::string("start: 9:30:15 12.12.2026\r\n") + rows[row].versionLine + "\r\n" +
                                 rows[row].rootLine + "\r\n")
            << "row " << row;
    }
}

// A clock that moves on by one second at each reading, from the last second
// of a day.
class TickingClock : public MemorySystem {
public:
    // The first reading is the day's last second, and every later reading is the next day. Taking
    // the time and date from separate readings would therefore pair 23:59:59 with the wrong date.
    platform::LocalTime Now() override {
        const platform::LocalTime reading = next;
        next = {2026, 12, 13, 0, 0, 0};
        return reading;
    }
    platform::LocalTime next{2026, 12, 12, 23, 59, 59};
};

TEST_F(LogHeaderTest, TimeAndDateComeFromOneReadingOfTheClock) {
    TickingClock clock;
    install::WriteLogHeader(OpenLog(), clock, config, env);
    EXPECT_TRUE(LogText().starts_with("start: 23:59:59 12.12.2026\r\n")) << LogText();
}

TEST_F(LogHeaderTest, AFailedLineIsAnErrorAndKeepsTheLinesBefore) {
    Context();
    OpenLog();
    // The second write is made to fail, so only the start line survives.
    machine.files.FailWriteNumber(2);
    EXPECT_THROW(install::WriteLogHeader(*log, machine.system, config, env), platform::SystemError);
    EXPECT_EQ(LogText(), "start: 9:30:15 12.12.2026\r\n");
}

}  // namespace
}  // namespace kl::test
