// Which page Next and Back lead to, with the pages an installation leaves out.
#include <gtest/gtest.h>

#include <string>

#include "wizard/PageFlow.h"

namespace kl::test {
namespace {

using wizard::Move;
using wizard::Page;

// Each row gives a starting page, a move, the two installation flags and the page PageAfter must
// return; the braces build its options in the order clientServer, programGroup.
TEST(PageFlow, NextAndBackLeaveOutThePagesThatDoNotApply) {
    struct Row {
        Page from;
        Move move;
        bool clientServer, programGroup;
        Page to;
    };
    // Rows 2 and 4 show that clientServer puts InstallType between Welcome and Licence in both
    // directions, and rows 5 to 8 show that programGroup false skips Group both ways; rows 11 and
    // 12 expect the same page back when there is no page to move to.
    const Row rows[] = {
        /* 1 */ {Page::Welcome, Move::Next, false, true, Page::Licence},
        /* 2 */ {Page::Welcome, Move::Next, true, true, Page::InstallType},
        /* 3 */ {Page::Licence, Move::Back, false, true, Page::Welcome},
        /* 4 */ {Page::Licence, Move::Back, true, true, Page::InstallType},
        /* 5 */ {Page::Shortcuts, Move::Next, false, true, Page::Group},
        /* 6 */ {Page::Shortcuts, Move::Next, false, false, Page::FileTypes},
        /* 7 */ {Page::FileTypes, Move::Back, false, true, Page::Group},
        /* 8 */ {Page::FileTypes, Move::Back, false, false, Page::Shortcuts},
        /* 9 */ {Page::Summary, Move::Next, false, false, Page::Install},
        /* 10 */ {Page::Install, Move::Next, false, false, Page::Finish},
        /* 11: nowhere to go */ {Page::Welcome, Move::Back, true, true, Page::Welcome},
        /* 12: nowhere to go */ {Page::Finish, Move::Next, true, true, Page::Finish},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        // row + 1 makes the failure message match the 1-based numbers in the row comments.
        EXPECT_EQ(wizard::PageAfter(r.from, r.move, {r.clientServer, r.programGroup}), r.to) << "row " << row + 1;
    }
}

}  // namespace
}  // namespace kl::test
