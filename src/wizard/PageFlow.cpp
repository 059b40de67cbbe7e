/*
 * Finds the page a move leads to by stepping through Page in declaration order and passing over
 * the pages the PageFlow flags hide.
 */
#include "wizard/PageFlow.h"

namespace kl::wizard {
namespace {

bool Shown(Page page, const PageFlow& flow) {
    if (page == Page::InstallType) return flow.clientServer;
    if (page == Page::Group) return flow.programGroup;
    return true;
}

Page Step(Page page, Move move) {
    // One step either way; the result is cast back to Page unchecked.
    const int index = static_cast<int>(page) + (move == Move::Next ? 1 : -1);
    return static_cast<Page>(index);
}

}  // namespace

Page PageAfter(Page from, Move move, const PageFlow& flow) {
    // Welcome and Finish are always shown and the guard stops moves past them, so stepping never
    // leaves the enum.
    if ((move == Move::Back && from == Page::Welcome) || (move == Move::Next && from == Page::Finish)) return from;
    Page page = Step(from, move);
    while (!Shown(page, flow)) page = Step(page, move);
    return page;
}

}  // namespace kl::wizard
