// What the resource library beside the setup program tells the installer:
// the backdrop's colour and pictures, the wizard's picture, the product's
// title and the edition. Read once at start-up, for the backdrop and the
// wizard alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::config {

struct ProductResources {
    std::optional<std::uint32_t> backdropColor;     // string 110, when it is a number
    std::optional<platform::Bitmap> logo;           // "LEFTUP", the backdrop's top left
    std::optional<platform::Bitmap> fax;            // "DOWNRIGHT", the backdrop's bottom
    std::optional<platform::Bitmap> wizardPicture;  // "WIZARD"
    // String 101; "Koralink" when the library names none, empty without
    // the library.
    std::string title;
    // The edition marker: string 103 reading "clientserver" in any letter
    // case.
    bool clientServer = false;
};

// The resources of the library in `sourceDir`, which is released again; a
// library that cannot be loaded gives none, the standard edition.
ProductResources ReadProductResources(platform::Libraries& libraries, std::string_view sourceDir);

}  // namespace kl::config
