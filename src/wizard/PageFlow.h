// The wizard's pages in their order, and which page Next and Back lead to.
#pragma once

#include <cstdint>

namespace kl::wizard {

enum class Page : std::uint8_t {
    Welcome,
    InstallType,  // client-server edition only
    Licence,
    Folder,
    Shortcuts,
    Group,  // only when the program group is wanted
    FileTypes,
    Summary,
    Install,
    Finish,
};

enum class Move { Next, Back };

// What the skips depend on.
struct PageFlow {
    bool clientServer = false;  // the installation type page is shown
    bool programGroup = false;  // the group page is shown
};

// The page a move leads to from `from`: the next or previous page, leaving
// out the installation type outside the client-server edition and the
// group page when no program group is wanted.
Page PageAfter(Page from, Move move, const PageFlow& flow);

}  // namespace kl::wizard
