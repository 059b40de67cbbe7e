// The product's entry in the system's list of installed programs, from
// which the software control panel starts the product's uninstaller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/SetupConfig.h"
#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::registration {

// Writes the seven values of the entry, in their fixed order, below
// HKEY_LOCAL_MACHINE in "...\Uninstall\<ProductName> <VersionNumber>": one
// entry per version, so an entry of another version is left alone. The
// command line is quoted, so that it runs from a folder with blanks. A
// failed write is not handled here.
// Then the install source, the quiet uninstall command and whether the
// uninstaller offers change (no) and repair (yes).
void AddUninstallInfo(platform::Registry& registry, const config::SetupConfig& config, const lang::Language& language,
                      const std::string& installDir);

// What the list of programs shows of a finished installation: its size
// (`writtenBytes` in whole kilobytes) and its day (yyyymmdd).
void AddInstallFacts(platform::Registry& registry, std::string_view productVersion, std::uint64_t writtenBytes,
                     const platform::LocalTime& date);

}  // namespace kl::registration
