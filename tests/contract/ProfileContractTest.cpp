/*
 * Specifies how the profile reader treats an 8-bit INI file, and how the store behind the WinIni
 * calls keeps keys and sections. Before each test the fixture writes a sample profile full of
 * deliberate quirks and keeps its path. Read wraps ReadString with a fallback, so a lookup that
 * found nothing is visible. ReadString, which trims and unquotes, is set against ReadSection,
 * which returns values raw and in file order. The WinIni tests go through writing, deleting keys
 * and removing sections, in that order.
 */
#include <string>
#include <vector>

#include "ContractTest.h"
#include "support/CodePage.h"

namespace kl::contract {
namespace {

using platform::ProfileEntry;

// What ReadString answers when nothing is found: a value no row expects by
// accident, so a call that silently did nothing shows.
constexpr const char* kFallback = "<fallback>";

// Entries as "key" -> "value" texts: readable in a failure message, and a
// key or value that took the other's text shows.
std::vector<std::string> Shown(const std::vector<ProfileEntry>& entries) {
    std::vector<std::string> shown;
    for (const auto& e : entries) shown.push_back("\"" + e.key + "\" -> \"" + e.value + "\"");
    return shown;
}

// A profile file as the medium carries it: 8-bit text in code page 1251,
// CRLF lines, written with the quirks the system's reader must cope with.
std::string SampleProfile() {
    return test::ToAnsi(
        "top=before any section\r\n"
        "[Main]\r\n"
        "Name=Koralink\r\n"
        "Spaced   =   value with blanks   \r\n"
        "\tTabbed\t=\ttab value\t\r\n"
        "   Indented=yes\r\n"
        "DQuoted=\"quoted value\"\r\n"
        "SQuoted='single quoted'\r\n"
        "QuotedBlanks=\"  padded  \"\r\n"
        "LoneQuote=\"unbalanced\r\n"
        "MixedQuotes=\"mixed'\r\n"
        "QuotesInside=say \"hi\" there\r\n"
        "OnlyQuotes=\"\"\r\n"
        "OneQuote=\"\r\n"
        "EmptyValue=\r\n"
        "NoEquals line\r\n"
        "Dup=first\r\n"
        "Dup=second\r\n"
        "Equals=a=b\r\n"
        "Cyrillic=Привет, мир\r\n"
        "; comment=not a key\r\n"
        "\r\n"
        "[ Spaced Section ]\r\n"
        "key=in spaced section\r\n"
        "[Русский]\r\n"
        "Ключ=Значение\r\n"
        "[Empty]\r\n");
}

class ProfileContract : public ContractTest {
protected:
    // ContractTest::SetUp runs before the world is used here; every test then starts from a
    // freshly written setup.ini.
    void SetUp() override {
        ContractTest::SetUp();
        TheWorld().PutFile("setup.ini", SampleProfile());
        path_ = TheWorld().PathOf("setup.ini");
    }
    std::string Read(std::string_view section, std::string_view key) {
        return TheWorld().Profiles().ReadString(path_, section, key, kFallback);
    }

    std::string path_;
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_P(ProfileContract, ReadStringTrimsUnquotesAndMatchesNamesInAnyCase) {
    // Row 8 keeps blanks inside quotes, while rows 9, 10 and 13 keep unbalanced quotes as text and
    // row 12 gives empty. Row 15 shows the first of two equal keys wins and row 16 splits at the
    // first "=". Row 22 finds no keys in an empty section, and row 23 finds a comment line by its
    // whole text before the "=".
    const ReadCase cases[] = {
        /*  0 */ {"Main", "Name", "Koralink"},
        /*  1 */ {"MAIN", "NAME", "Koralink"},
        /*  2 */ {"main", "name", "Koralink"},
        /*  3 */ {"Main", "Spaced", "value with blanks"},
        /*  4 */ {"Main", "Tabbed", "tab value"},
        /*  5 */ {"Main", "Indented", "yes"},
        /*  6 */ {"Main", "DQuoted", "quoted value"},
        /*  7 */ {"Main", "SQuoted", "single quoted"},
        /*  8 */ {"Main", "QuotedBlanks", "  padded  "},
        /*  9 */ {"Main", "LoneQuote", "\"unbalanced"},
        /* 10 */ {"Main", "MixedQuotes", "\"mixed'"},
        /* 11 */ {"Main", "QuotesInside", "say \"hi\" there"},
        /* 12 */ {"Main", "OnlyQuotes", ""},
        /* 13 */ {"Main", "OneQuote", "\""},
        /* 14 */ {"Main", "EmptyValue", ""},
        /* 15 */ {"Main", "Dup", "first"},
        /* 16 */ {"Main", "Equals", "a=b"},
        /* 17 */ {"Main", "Cyrillic", "Привет, мир"},
        /* 18 */ {"Spaced Section", "key", "in spaced section"},
        /* 19 */ {"Русский", "Ключ", "Значение"},
        /* 20 */ {"Main", "Missing", kFallback},
        /* 21 */ {"Nowhere", "Name", kFallback},
        /* 22 */ {"Empty", "Name", kFallback},
        /* 23 */ {"Main", "; comment", "not a key"},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const ReadCase& c = cases[row];
        // The row number, section and key in the message identify a failing row.
        EXPECT_EQ(Read(c.section, c.key), c.expected) << "row " << row << ": [" << c.section << "] " << c.key;
    }
}

TEST_P(ProfileContract, ALineWithoutEqualsSignHasNoValueForReadString) {
    // No key to ReadString, although ReadSection lists this line with an empty value.
    EXPECT_EQ(Read("Main", "NoEquals line"), kFallback);
}

// What both machines agree on: such entries belong to no named section.
// (Asked for the empty section name, Wine answers them and the in-memory
// machine does not, as Windows; the program never asks for that name.)
TEST_P(ProfileContract, EntriesBeforeTheFirstSectionBelongToNoNamedSection) {
    EXPECT_EQ(Read("Main", "top"), kFallback);
    // Checked through ReadSection too, so the top entry cannot be attached to the first named
    // section by either call.
    for (const auto& entry : TheWorld().Profiles().ReadSection(path_, "Main")) EXPECT_NE(entry.key, "top");
}

TEST_P(ProfileContract, AMissingFileGivesTheFallbackAndNoEntries) {
    auto& profiles = TheWorld().Profiles();
    // Both a missing file and a missing folder give the fallback and an empty list, with no
    // exception.
    const std::string missing[] = {TheWorld().PathOf("absent.ini"), TheWorld().PathOf("no folder\\setup.ini")};
    for (const std::string& path : missing) {
        EXPECT_EQ(profiles.ReadString(path, "Main", "Name", kFallback), kFallback) << path;
        EXPECT_TRUE(profiles.ReadSection(path, "Main").empty()) << path;
    }
}

// Comment lines (";" first) are left out; ReadString still finds them by
// their whole text before the "=".
TEST_P(ProfileContract, ReadSectionListsEveryOtherLineInFileOrderSplitAtTheFirstEquals) {
    // Values here are raw: quotes are kept, but blanks and tabs around keys and values are
    // trimmed. The comment line and the blank line are absent, and both Dup lines appear.
    const std::vector<ProfileEntry> expected = {
        {"Name", "Koralink"},
        {"Spaced", "value with blanks"},
        {"Tabbed", "tab value"},
        {"Indented", "yes"},
        {"DQuoted", "\"quoted value\""},
        {"SQuoted", "'single quoted'"},
        {"QuotedBlanks", "\"  padded  \""},
        {"LoneQuote", "\"unbalanced"},
        {"MixedQuotes", "\"mixed'"},
        {"QuotesInside", "say \"hi\" there"},
        {"OnlyQuotes", "\"\""},
        {"OneQuote", "\""},
        {"EmptyValue", ""},
        {"NoEquals line", ""},
        {"Dup", "first"},
        {"Dup", "second"},
        {"Equals", "a=b"},
        {"Cyrillic", "Привет, мир"},
    };
    // Asked as MAIN, so the section name is matched without regard to case.
    EXPECT_EQ(Shown(TheWorld().Profiles().ReadSection(path_, "MAIN")), Shown(expected));
}

TEST_P(ProfileContract, ReadSectionFindsSectionsByNameInAnyCase) {
    auto& profiles = TheWorld().Profiles();
    // The header "[ Spaced Section ]" is found as "spaced section", so the blanks inside the
    // brackets are trimmed as well as case ignored.
    EXPECT_EQ(Shown(profiles.ReadSection(path_, "spaced section")), Shown({{"key", "in spaced section"}}));
    EXPECT_EQ(Shown(profiles.ReadSection(path_, "Русский")), Shown({{"Ключ", "Значение"}}));
    EXPECT_TRUE(profiles.ReadSection(path_, "Empty").empty());
    EXPECT_TRUE(profiles.ReadSection(path_, "Nowhere").empty());
}

TEST_P(ProfileContract, AVeryLongLineComesBackWhole) {
    std::string value;
    // The loop adds one digit a pass and stops at exactly 100000 characters; with "end" the value
    // is 100003, so a truncated read loses the tail and fails the size check.
    for (int i = 0; value.size() < 100'000; ++i) value += std::to_string(i % 10);
    value += "end";
    TheWorld().PutFile("long.ini", "[Long]\r\nbefore=1\r\nLine=" + value + "\r\nafter=2\r\n");
    const std::string path = TheWorld().PathOf("long.ini");
    auto& profiles = TheWorld().Profiles();

    const std::string read = profiles.ReadString(path, "Long", "Line", kFallback);
    EXPECT_EQ(read.size(), value.size());
    // Compared with == inside EXPECT_TRUE so that a failure prints only the last ten characters
    // rather than the whole value.
    EXPECT_TRUE(read == value) << "the value differs; it ends with " << read.substr(read.size() - 10);

    const auto entries = profiles.ReadSection(path, "Long");
    // Three entries, with the long line at index 1 and "after" at index 2, show that nothing
    // following the long line was lost.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].key, "Line");
    EXPECT_TRUE(entries[1].value == value) << "size " << entries[1].value.size();
    EXPECT_EQ(entries[2].key, "after");
}

TEST_P(ProfileContract, AWinIniKeyWrittenThenDeletedReadsAsMissing) {
    platform::Profiles& profiles = TheWorld().Profiles();
    const char* section = "Koralink contract test";
    // Each of these calls returns 0 when it succeeds, and keys are matched in any case (path,
    // PATH).
    ASSERT_EQ(profiles.WriteWinIni(section, "Path", "C:\\Фирма\\Факс"), 0u);
    ASSERT_EQ(profiles.WriteWinIni(section, "Version", "5.0"), 0u);
    EXPECT_EQ(profiles.ReadWinIni(section, "path", kFallback), "C:\\Фирма\\Факс");
    EXPECT_EQ(profiles.DeleteWinIni(section, "PATH"), 0u);
    EXPECT_EQ(profiles.ReadWinIni(section, "Path", kFallback), kFallback);
    EXPECT_EQ(profiles.ReadWinIni(section, "Version", kFallback), "5.0");
    EXPECT_EQ(profiles.DeleteWinIni(section, "Path"), 0u) << "a missing key is no error";
    // With Version still present this returns 0 but removes nothing, as the read after it shows.
    EXPECT_EQ(profiles.DeleteEmptyWinIniSection(section), 0u) << "a section with a key stays";
    EXPECT_EQ(profiles.ReadWinIni(section, "Version", kFallback), "5.0");
    EXPECT_EQ(profiles.DeleteWinIni(section, "Version"), 0u);
    EXPECT_EQ(profiles.DeleteEmptyWinIniSection(section), 0u);
    EXPECT_EQ(profiles.DeleteEmptyWinIniSection(section), 0u) << "a missing section is no error";
}

// An emptied section keeps its header until the section itself is removed.
TEST_P(ProfileContract, AWinIniSectionIsListedUntilItIsRemovedEvenWhenEmpty) {
    platform::Profiles& profiles = TheWorld().Profiles();
    const char* section = "Koralink contract sections";
    ASSERT_EQ(profiles.DeleteWinIniSection(section), 0u) << "a missing section is no error";
    EXPECT_FALSE(profiles.ReadWinIniSection(section).has_value());
    ASSERT_EQ(profiles.WriteWinIni(section, "Path", "C:\\Фирма"), 0u);
    ASSERT_EQ(profiles.WriteWinIni(section, "Version", "5.0"), 0u);
    // Asked in upper case, so section names match without regard to case here too.
    const auto written = profiles.ReadWinIniSection("KORALINK CONTRACT SECTIONS");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(Shown(*written), Shown({{"Path", "C:\\Фирма"}, {"Version", "5.0"}}));

    ASSERT_EQ(profiles.DeleteWinIni(section, "Path"), 0u);
    ASSERT_EQ(profiles.DeleteWinIni(section, "Version"), 0u);
    const auto emptied = profiles.ReadWinIniSection(section);
    // Unlike a missing section, an emptied one still gives a value, an empty list, until
    // DeleteWinIniSection removes it.
    ASSERT_TRUE(emptied.has_value()) << "the emptied section is gone";
    EXPECT_TRUE(emptied->empty());

    EXPECT_EQ(profiles.DeleteWinIniSection(section), 0u);
    EXPECT_FALSE(profiles.ReadWinIniSection(section).has_value());
}

KL_CONTRACT_ON_EVERY_MACHINE(ProfileContract);

}  // namespace
}  // namespace kl::contract
