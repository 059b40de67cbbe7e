/*
 * Checks how ReadSetupConfig turns a medium folder's setup.ini into settings, and how SourceDirOf
 * gets that folder from the program's path. Each integer row writes one text into both
 * NeedDiskSpace and VoiceVersion on a fresh memory machine. The same parse rule therefore shows up
 * once as a number and once as a flag.
 */
#include <gtest/gtest.h>

#include "config/SetupConfig.h"
#include "support/MemoryMachine.h"

namespace kl::test {
namespace {

TEST(SetupConfig, IntegersOutsideThirtyTwoBitsOrNotNumbersReadAsTheDefault) {
    struct Row {
        const char* text;
        std::int32_t needDiskSpace;
        bool voice;
    };
    const Row rows[] = {
        /* 0 */ {"158005", 158005, true},
        /* 1 */ {"-5", -5, true},
        /* 2 */ {"+7", 7, true},
        /* 3 */ {"2147483647", 2147483647, true},
        /* 4 */ {"2147483648", 0, true},  // one past the top
        /* 5 */ {"-2147483649", 0, true},
        /* 6 */ {"99999999999999999999", 0, true},
        /* 7 */ {"lots", 0, true},
        /* 8 */ {"12MB", 0, true},
        /* 9 */ {"0x10", 0, true},
        /* 10 */ {"0", 0, false},
        /* 11 */ {"", 0, true},
        /* 12 */ {"+", 0, true},
    };
    // A fresh machine per row keeps one row's profile from reaching the next row.
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        m.AddProfile("D:\\setup.ini", std::string("[main]\nNeedDiskSpace=") + rows[row].text +
                                          "\nVoiceVersion=" + rows[row].text + "\n");
        const auto c = config::ReadSetupConfig(m.profiles, "D:");
        EXPECT_EQ(c.NeedDiskSpace, rows[row].needDiskSpace) << "row " << row;
        // VoiceVersion is false only where the text parses as zero (row 10); any text that does
        // not parse as a 32-bit integer leaves the default, true.
        EXPECT_EQ(c.VoiceVersion, rows[row].voice) << "row " << row;
    }
}

// With no setup.ini the reader still returns a full set of built-in defaults, with ProductName
// empty and the contact fields filled.
TEST(SetupConfig, MissingFileGivesTheDefaults) {
    MemoryMachine m;
    const auto c = config::ReadSetupConfig(m.profiles, "D:");
    EXPECT_EQ(c.ProductName, "");
    EXPECT_EQ(c.DefaultLanguage, "Russian");
    EXPECT_EQ(c.SearchSubStr, "klvh5");
    EXPECT_TRUE(c.VoiceVersion);
    EXPECT_FALSE(c.MailTo.empty());
    EXPECT_FALSE(c.HomePage.empty());
}

TEST(SetupConfig, SourceDirIsTheProgramsFolderWithoutItsBackslash) {
    EXPECT_EQ(config::SourceDirOf("D:\\setup.exe"), "D:");
    EXPECT_EQ(config::SourceDirOf("D:\\Дистрибутив\\setup.exe"), "D:\\Дистрибутив");
    // Only the last backslash and the file name are cut, so a UNC path keeps its leading double
    // backslash.
    EXPECT_EQ(config::SourceDirOf("\\\\server\\share\\setup.exe"), "\\\\server\\share");
}

}  // namespace
}  // namespace kl::test
