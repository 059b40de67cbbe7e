// Where the product lives, recorded for its own programs and for the next
// setup: section [Mirel] of win.ini, and the product's key under
// HKEY_LOCAL_MACHINE. Each half reports its own failure and the
// installation goes on.
#pragma once

#include <string>

#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::registration {

inline constexpr const char* kWinIniSection = "Mirel";
inline constexpr const char* kProductKey = "SOFTWARE\\Mirel\\Koralink";

// The whole step: the win.ini values, then the product key values.
void WriteProductRegistry(platform::Machine& machine, const lang::Language& language, const std::string& installDir,
                          const std::string& version);

// win.ini [Mirel] Path, then Version (only when Path was written). A failed
// write shows "mesErWinIni" with the system's error code in decimal.
void WriteWinIniValues(platform::Machine& machine, const lang::Language& language, const std::string& installDir,
                       const std::string& version);

// Path and DataPath of the product key. When the key cannot be created or
// opened (no rights), "mesErReg" is shown and neither value is written; a
// failure after the first value was written is not handled here.
void WriteProductKey(platform::Machine& machine, const lang::Language& language, const std::string& installDir);

}  // namespace kl::registration
