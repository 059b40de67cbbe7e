// The application path of the product's main program, and the flag the
// word processor reads for the product's add-in.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace kl::registration {

inline constexpr const char* kWord8Key = "Software\\Microsoft\\Office\\8.0\\Word\\";
inline constexpr const char* kWord9Key = "Software\\Microsoft\\Office\\9.0\\Word\\";

// Under HKEY_LOCAL_MACHINE: the App Paths value named after ProductName
// (InstallDir; start-up proposes it as the destination next time), then
// Flags "8192" in the product title's key below each word-processor key.
// Without a product title the flags are not written: they would land on
// the word processor's own keys. A failed write is not handled here.
void WriteAppPaths(platform::Registry& registry, const std::string& productName, const std::string& installDir,
                   const std::string& productTitle);

}  // namespace kl::registration
