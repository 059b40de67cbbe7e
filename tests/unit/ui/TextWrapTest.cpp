/*
 * Checks WrapText against a fixed-width measure: lines break at blanks, after backslashes in
 * paths, inside words too long for a line and at CR LF or LF. The test also checks that no line of
 * two or more characters is wider than the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/TextWrap.h"

namespace kl::ui {
namespace {

// A font of 10 pixels a character, "W" and "Ш" 20.
class FixedMeasure : public TextMeasure {
public:
    static int Of(wchar_t c) { return c == L'W' || c == L'Ш' ? 20 : 10; }
    // Returns how many leading characters fit, stopping at the first one that pushes the sum past
    // width. For example, "abcdefghijkl" at width 50 gives 5.
    std::size_t Fitting(std::wstring_view text, int width) const override {
        int used = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if ((used += Of(text[i])) > width) return i;
        return text.size();
    }
    // Sums the widths of the characters, so "WWWW" measures 80. The loop below uses it to check
    // each produced line.
    int Width(std::wstring_view text) const override {
        int used = 0;
        for (wchar_t c : text) used += Of(c);
        return used;
    }
};

struct WrapCase {
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
};

TEST(TextWrap, LinesBreakAtBlanksPathsAfterBackslashesAndLongWordsAnywhere) {
    const WrapCase cases[] = {
        /* 0 */ {L"short", 100, {L"short"}},
        /* 1 */ {L"exactly ten", 110, {L"exactly ten"}},
        /* 2 */ {L"one two three", 100, {L"one two", L"three"}},
        /* 3 */ {L"one   two", 50, {L"one", L"two"}},
        /* 4 */ {L"WWWW WW", 100, {L"WWWW", L"WW"}},
        /* 5 */
        {L"C:\\Program Files\\Mirel\\Koralink\\install.log",
         170,
         {L"C:\\Program Files\\", L"Mirel\\Koralink\\", L"install.log"}},
        /* 6 */ {L"of the phone books\\another_folder", 200, {L"of the phone books\\", L"another_folder"}},
        /* 7 */ {L"abcdefghijkl", 50, {L"abcde", L"fghij", L"kl"}},
        /* 8 */ {L"first\r\nsecond\nthird", 100, {L"first", L"second", L"third"}},
        /* 9 */ {L"above\r\n\r\nbelow", 100, {L"above", L"", L"below"}},
        /* 10 */ {L"", 100, {L""}},
        /* 11 */ {L"x", 0, {L"x"}},
        /* 12 */ {L"для установки", 80, {L"для", L"установк", L"и"}},
    };
    const FixedMeasure measure;
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        const WrapCase& c = cases[row];
        const std::vector<std::wstring> lines = WrapText(c.text, c.width, measure);
        EXPECT_EQ(lines, c.lines) << "row " << row;
        for (const std::wstring& line : lines) {
            // One-character lines are exempt because row 11 keeps "x" on a line of width 0 rather
            // than drop it.
            if (line.size() > 1) {
                EXPECT_LE(measure.Width(line), c.width) << "row " << row << ": a line is cut";
            }
        }
    }
}

}  // namespace
}  // namespace kl::ui
