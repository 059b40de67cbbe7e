// The product's entry in the system's list of installed programs, from
// which the software control panel starts the product's uninstaller.
#pragma once

#include <string>

#include "config/SetupConfig.h"
#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::registration {

// Writes the seven values of the entry, in their fixed order, below
// HKEY_LOCAL_MACHINE in "...\Uninstall\<ProductName> <VersionNumber>": one
// entry per version, so an entry of another version is left alone. The
// command line is quoted, so that it runs from a folder with blanks. A
// failed write is not handled here.
void AddUninstallInfo(platform::Registry& registry, const config::SetupConfig& config, const lang::Language& language,
                      const std::string& installDir);

}  // namespace kl::registration
