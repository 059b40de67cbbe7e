// Access keys of a page's buttons: each caption gets a letter of its own,
// unique on the page, and the letter is marked where the window shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/AccessKeys.h"

namespace kl::ui {
namespace {

TEST(AccessKeys, ChoosesALetterOfItsOwnForEachCaption) {
    struct Row {
        std::vector<std::string> captions;
        std::vector<std::string> keys;
    };
    const Row rows[] = {
        /* 0 */ {{" Далее >>", "<< Назад "}, {"д", "н"}},
        /* 1 */ {{"Согласен", "НЕ согласен"}, {"с", "н"}},
        // The first letters of words come before the others.
        /* 2 */ {{"Выбрать все", "Снять все"}, {"в", "с"}},
        /* 3 */ {{"Next", "No", "None"}, {"n", "o", "e"}},
        // An earlier caption gives up its letter when it has another.
        /* 4 */ {{"ab", "a"}, {"b", "a"}},
        // Nothing left: no key rather than a shared one.
        /* 5 */ {{"A", "a", "!"}, {"a", "", ""}},
        /* 6 */ {{"Remove &everything", "2 copies"}, {"r", "2"}},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_EQ(ChooseAccessKeys(rows[row].captions), rows[row].keys) << "row " << row;
}

TEST(AccessKeys, FileKindsOfThreeLettersAllGetOne) {
    const std::vector<std::string> captions{"KLX", "KLC", "KLL",         "BKL",       "KLS",
                                            "MIX", "KLA", "Выбрать все", "Снять все", " Далее >>"};
    const std::vector<std::string> keys = ChooseAccessKeys(captions);
    const std::set<std::string> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), captions.size());
    EXPECT_EQ(distinct.count(""), 0u);
}

TEST(AccessKeys, MarksTheKeyWhereTheWindowShowsIt) {
    struct Row {
        const char* caption;
        const char* key;
        const char* marked;
    };
    const Row rows[] = {
        /* 0 */ {"Согласен", "с", "&Согласен"},
        /* 1 */ {"НЕ согласен", "с", "НЕ &согласен"},
        // A word that starts with the key is preferred to an earlier letter.
        /* 2 */ {"Remove everything", "e", "Remove &everything"},
        /* 3 */ {"KLL", "l", "K&LL"},
        // The text's own "&" shows as it is.
        /* 4 */ {"Save & exit", "x", "Save && e&xit"},
        /* 5 */ {"Save & exit", "", "Save && exit"},
        /* 6 */ {"OK", "z", "OK"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        EXPECT_EQ(MarkAccessKey(rows[row].caption, rows[row].key), rows[row].marked) << "row " << row;
        EXPECT_EQ(WithoutAccessMark(rows[row].marked), rows[row].caption) << "row " << row;
    }
}

}  // namespace
}  // namespace kl::ui
