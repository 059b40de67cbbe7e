/*
 * Writes the product's App Paths value and, given a title, the add-in Flags under both
 * word-processor version keys, all under HKEY_LOCAL_MACHINE.
 */
#include "base/Product.h"
#include "registration/AppPaths.h"

#include <string>

namespace kl::registration {

void WriteAppPaths(platform::Registry& registry, const std::string& productName, const std::string& installDir,
                   const std::string& productTitle) {
    constexpr auto root = platform::RegRoot::LocalMachine;
    registry.WriteString(root, product::kAppPathKey, productName, installDir);
    if (productTitle.empty()) return;
    // The Word key ends in a backslash, so the title becomes a sub-key of Word.
    registry.WriteString(root, std::string(kWord8Key) + productTitle, "Flags", "8192");
    registry.WriteString(root, std::string(kWord9Key) + productTitle, "Flags", "8192");
}

}  // namespace kl::registration
