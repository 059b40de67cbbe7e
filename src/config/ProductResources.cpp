/*
 * Loads the resource library from the medium folder and copies its colour, pictures, title and
 * edition marker into a ProductResources value.
 */
#include "config/ProductResources.h"

#include "base/Product.h"
#include "config/SetupConfig.h"
#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::config {

ProductResources ReadProductResources(platform::Libraries& libraries, std::string_view sourceDir) {
    ProductResources resources;
    const auto library = libraries.Load(text::JoinPath(sourceDir, product::kResourceLibrary));
    // Without the library every field keeps its default: empty title and the standard edition.
    if (!library) return resources;
    if (auto color = library->StringResource(110))
        if (auto number = ParseInt32(*color)) resources.backdropColor = static_cast<std::uint32_t>(*number);
    resources.logo = library->BitmapResource("LEFTUP");
    resources.fax = library->BitmapResource("DOWNRIGHT");
    resources.wizardPicture = library->BitmapResource("WIZARD");
    // String 101, or the built-in title when the library has no such string.
    resources.title = library->StringResource(101).value_or("Koralink");
    const std::optional<std::string> marker = library->StringResource(103);
    // A missing marker, or any other text, means the standard edition.
    resources.clientServer = marker && text::ToLower(*marker) == "clientserver";
    return resources;
}

}  // namespace kl::config
