/*
 * Pins down FormatText: each %s takes the next argument in order, %% becomes one percent, and any
 * other percent sequence, a trailing percent or a %s left without an argument is copied as
 * written.
 */
#include <gtest/gtest.h>

#include "lang/Format.h"

namespace kl::lang {
namespace {

struct FormatCase {
    const char* format;
    const char* expected;
};

// Two arguments, as the texts naming the product get them.
TEST(FormatText, SubstitutesOnlyPercentSFromTheGivenArguments) {
    // Row 4 traced: %n stays, two %s take both arguments, the third %s has none left and stays, as
    // do %d and %x.
    const FormatCase cases[] = {
        /* 0 */ {"Эта программа установит %s %s на Ваш компьютер.",
                 "Эта программа установит Koralink 5.0 на Ваш компьютер."},
        /* 1 */ {"no placeholders", "no placeholders"},
        /* 2 */ {"%s", "Koralink"},
        /* 3 */ {"100%% %s", "100% Koralink"},
        /* 4 */ {"%n%s%s%s%d%x", "%nKoralink5.0%s%d%x"},
        /* 5 */ {"%", "%"},
        /* 6 */ {"tail %", "tail %"},
        /* 7 */ {"%S %5s %-s", "%S %5s %-s"},
        /* 8 */ {"%s%", "Koralink%"},
        /* 9 */ {"", ""},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_EQ(FormatText(cases[row].format, {"Koralink", "5.0"}), cases[row].expected) << "row " << row;
}

TEST(FormatText, PlaceholdersBeyondTheArgumentsStayLiteral) {
    EXPECT_EQ(FormatText("Ошибка при загрузке %s%s", {"krlnkf32.dll"}), "Ошибка при загрузке krlnkf32.dll%s");
    EXPECT_EQ(FormatText("%s and %s", {}), "%s and %s");
}

// Inserted texts are not scanned again, so their %s and %% reach the result unchanged.
TEST(FormatText, ArgumentTextsAreNotFormatsThemselves) { EXPECT_EQ(FormatText("%s %s", {"%s", "100%%"}), "%s 100%%"); }

}  // namespace
}  // namespace kl::lang
