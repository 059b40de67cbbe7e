/*
 * Tests registration::IniText, which edits ini text in memory. Write replaces the first matching
 * key in the first matching section, or adds the key or section; Text returns every line ending in
 * CRLF. Section and key names match without regard to case or surrounding blanks, and untouched
 * lines keep their content. HasKey looks only inside the named section.
 */
#include <gtest/gtest.h>

#include "registration/IniText.h"

namespace kl::test {
namespace {

using registration::IniText;

TEST(IniTextTest, ReplacingAValueKeepsEveryOtherLineAsItWas) {
    IniText ini(
        "; the user's own notes\n[ user ]\nName=Анна\n  language = English\n\njunk without "
        "equals\n[Other]\nlanguage=x\n");
    // "  language = English" matches despite case and blanks and is rewritten as
    // "Language=Russian"; the comment, the junk line and [Other] stay as they were.
    ini.Write("User", "Language", "Russian");
    EXPECT_EQ(ini.Text(),
              "; the user's own notes\r\n[ user ]\r\nName=Анна\r\nLanguage=Russian\r\n\r\n"
              "junk without equals\r\n[Other]\r\nlanguage=x\r\n");
}

TEST(IniTextTest, ANewKeyEndsItsSectionAndANewSectionEndsTheText) {
    struct Row {
        const char* before;
        const char* section;
        const char* after;
    };
    // A new key goes after the last key line of its section, before any blank line (row 2); a new
    // section follows a blank line added if the text lacks one (rows 4, 5); a missing final line
    // end is added.
    const Row rows[] = {
        /* 1 */ {"", "Send", "[Send]\r\nk=v\r\n"},
        /* 2 */ {"[Send]\r\na=1\r\n\r\n[Next]\r\nb=2", "Send", "[Send]\r\na=1\r\nk=v\r\n\r\n[Next]\r\nb=2\r\n"},
        /* 3 */ {"[Send]\r\n\r\n[Next]\r\n", "send", "[Send]\r\nk=v\r\n\r\n[Next]\r\n"},
        /* 4 */ {"[Next]\r\nb=2", "Send", "[Next]\r\nb=2\r\n\r\n[Send]\r\nk=v\r\n"},
        /* 5 */ {"[Next]\r\nb=2\r\n\r\n", "Send", "[Next]\r\nb=2\r\n\r\n[Send]\r\nk=v\r\n"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        IniText ini(rows[row].before);
        ini.Write(rows[row].section, "k", "v");
        EXPECT_EQ(ini.Text(), rows[row].after) << "row " << row + 1;
    }
}

TEST(IniTextTest, TheFirstSectionAndTheFirstKeyOfANameCount) {
    IniText ini("[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n");
    ini.Write("A", "k", "new");
    // Only the k in the first [A] changes; K and the k in [a] are later matches and stay as they
    // were.
    EXPECT_EQ(ini.Text(), "[A]\r\nk=new\r\nK=2\r\n[a]\r\nk=3\r\n");
}

TEST(IniTextTest, AKeyIsFoundOnlyInItsOwnSection) {
    // k=0 lies before any section header, so it is in no section.
    const IniText ini("k=0\r\n[Send]\r\nSendPath\r\n[Report\r\nRecords = 5\r\n[Other]\r\nSendPath=x\r\n");
    EXPECT_FALSE(ini.HasKey("Send", "SendPath"));  // a line without "=" holds no key
    EXPECT_TRUE(ini.HasKey("report", "RECORDS"));  // an unclosed bracket still names its section
    EXPECT_FALSE(ini.HasKey("Missing", "k"));
    EXPECT_TRUE(ini.HasKey("Other", "SendPath"));
}

}  // namespace
}  // namespace kl::test
