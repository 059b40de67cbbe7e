// The folder an installation came from, recorded in its uninstall entry
// under the standard name, so that the uninstaller can start the setup
// program again to repair the installation.
#pragma once

#include <string_view>

#include "platform/Platform.h"

namespace kl::registration {

inline constexpr const char* kInstallSource = "InstallSource";

// Writes the medium's folder into the uninstall entry of `productVersion`
// ("Koralink 5.0"), after the entry's own values. A failed write is a
// platform::SystemError, as for the entry's other values.
void WriteInstallSource(platform::Registry& registry, std::string_view productVersion, std::string_view sourceDir);

}  // namespace kl::registration
