// What the wizard can show: the pages of its walk and the two pages the
// install phase ends on. Each shows its own controls of those the pages
// share and hides the others (ShownControls.cpp).
#pragma once

#include <cstdint>

namespace kl::wizard {

enum class Screen : std::uint8_t {
    Welcome,
    InstallType,
    Licence,
    Folder,
    Shortcuts,
    Group,
    FileTypes,
    Summary,
    Finish,   // the installation completed
    Failure,  // it did not, with the offer to undo it
};

}  // namespace kl::wizard
