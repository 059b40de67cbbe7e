// The product's entry in the system's list of installed programs, from
// which the software control panel starts the product's uninstaller.
#pragma once

#include <string>

#include "install/InstallContext.h"

namespace kl::registration {

inline constexpr const char* kUninstallKeys = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// The entry's key below HKEY_LOCAL_MACHINE: one per product version, so an
// entry of another version is left alone.
std::string UninstallKey(const config::SetupConfig& config);

// Writes the seven values of the entry, in their fixed order. The command
// line is quoted, so that it runs from a folder with blanks. A failed write
// is not handled here.
void AddUninstallInfo(install::InstallContext& context);

}  // namespace kl::registration
