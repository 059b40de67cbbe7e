/*
 * Writes one string value, InstallSource, into the product version's uninstall key under
 * HKEY_LOCAL_MACHINE.
 */
#include "registration/InstallSource.h"

#include <string>

#include "base/Product.h"

namespace kl::registration {

void WriteInstallSource(platform::Registry& registry, std::string_view productVersion, std::string_view sourceDir) {
    registry.WriteString(platform::RegRoot::LocalMachine, product::kUninstallKeys + std::string(productVersion),
                         kInstallSource, sourceDir);
}

}  // namespace kl::registration
