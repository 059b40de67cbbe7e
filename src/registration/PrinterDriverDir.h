// The spooler's printer-driver folder, which the install script may name as
// a destination. Asking for it is also the start-up's check that the print
// spooler can be reached.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace kl::registration {

// The spooler cannot be reached: the Print Spooler or the Remote Procedure
// Call service is stopped.
inline constexpr std::uint32_t kRpcServerUnavailable = 1722;

enum class SpoolerCheck {
    Found,        // the folder is known
    Unknown,      // the spooler did not tell; a fallback will do
    Unreachable,  // installation cannot go on
};

struct PrinterDriverDirAnswer {
    SpoolerCheck check = SpoolerCheck::Unknown;
    std::string folder;  // without a final backslash; empty unless found
};

// Asks the spooler. Any failure while asking counts as Unknown.
PrinterDriverDirAnswer AskPrinterDriverDir(platform::System& system);

// The folder to use when the spooler did not tell: the system folder on
// Windows 9x, its spooler driver folder elsewhere.
std::string FallbackPrinterDriverDir(const std::string& systemDir, int platformCode);

}  // namespace kl::registration
