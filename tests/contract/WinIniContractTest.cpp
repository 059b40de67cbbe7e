/*
 * Checks, on every machine kind the contract suite runs against, that win.ini values written
 * through Profiles read back with section and key names matched without regard to case. Missing
 * keys and sections must yield the caller's fallback, a write under another case must replace
 * rather than add, and blanks around a value must be dropped. All keys live in one test section,
 * which TearDown clears afterwards.
 */
#include <cctype>
#include <string>

#include "ContractTest.h"

namespace kl::contract {
namespace {

constexpr const char* kFallback = "<fallback>";
constexpr const char* kSection = "Koralink contract test";

// win.ini is the machine's own file, not the world's: every key a test
// writes goes again after it.
class WinIniContract : public ContractTest {
protected:
    void TearDown() override {
        // This list names every key the tests here write; a key a new test writes must be added
        // here, or it stays behind in win.ini.
        for (const char* key : {"Path", "Empty", "Title", "Version", "Padded"}) Profiles().DeleteWinIni(kSection, key);
        Profiles().DeleteEmptyWinIniSection(kSection);
    }
    platform::Profiles& Profiles() { return TheWorld().Profiles(); }
};

struct WinIniCase {
    const char* key;
    const char* value;
};

TEST_P(WinIniContract, AValueWrittenReadsBackWhateverTheCaseOfItsNames) {
    const WinIniCase cases[] = {
        {"Path", "C:\\Program Files\\Фирма\\Факс"},
        {"Empty", ""},
        {"Title", "Коралинк факс для сети 5.0"},
    };
    // A nonzero result from WriteWinIni counts as failure, and ASSERT stops the test before any
    // read.
    for (const WinIniCase& c : cases) ASSERT_EQ(Profiles().WriteWinIni(kSection, c.key, c.value), 0u) << c.key;
    for (const WinIniCase& c : cases) {
        const std::string key = c.key;
        std::string upper = key, lower = key;
        // Each char is cast through unsigned char because passing a negative value to toupper or
        // tolower is undefined.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Each key is read three ways: as written, as upper case under the upper-case section, and
        // as lower case under the lower-case one, so Path is also read as PATH and as path. The
        // Empty case must read back as an empty string, not the fallback.
        EXPECT_EQ(Profiles().ReadWinIni(kSection, key, kFallback), c.value) << key;
        EXPECT_EQ(Profiles().ReadWinIni("KORALINK CONTRACT TEST", upper, kFallback), c.value) << upper;
        EXPECT_EQ(Profiles().ReadWinIni("koralink contract test", lower, kFallback), c.value) << lower;
    }
}

TEST_P(WinIniContract, AMissingKeyOrSectionGivesTheFallback) {
    ASSERT_EQ(Profiles().WriteWinIni(kSection, "Version", "5.0"), 0u);
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Missing", kFallback), kFallback);
    EXPECT_EQ(Profiles().ReadWinIni("Koralink no such section", "Version", kFallback), kFallback);
    // An empty fallback must come back as an empty string for a missing key.
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Missing", ""), "");
}

TEST_P(WinIniContract, AWriteReplacesTheValueWhateverTheCaseOfItsName) {
    ASSERT_EQ(Profiles().WriteWinIni(kSection, "Version", "4.0"), 0u);
    ASSERT_EQ(Profiles().WriteWinIni(kSection, "VERSION", "5.0 бета"), 0u);
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Version", kFallback), "5.0 бета");
    ASSERT_EQ(Profiles().WriteWinIni(kSection, "version", ""), 0u);
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Version", kFallback), "");
    EXPECT_EQ(Profiles().DeleteWinIni(kSection, "Version"), 0u);
    // One delete leaves the key gone, so the three differently cased writes above updated a single
    // entry.
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Version", kFallback), kFallback) << "one key, not two";
}

// The system's reader drops the blanks around a value, as in any profile.
TEST_P(WinIniContract, BlanksAroundAValueAreNotReadBack) {
    ASSERT_EQ(Profiles().WriteWinIni(kSection, "Padded", "  Фирма Факс  "), 0u);
    EXPECT_EQ(Profiles().ReadWinIni(kSection, "Padded", kFallback), "Фирма Факс");
}

KL_CONTRACT_ON_EVERY_MACHINE(WinIniContract);

}  // namespace
}  // namespace kl::contract
