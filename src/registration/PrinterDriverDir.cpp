/*
 * Turns the spooler's answer into Found, Unreachable or Unknown, and gives the folder to fall back
 * on when the answer is Unknown.
 */
#include "registration/PrinterDriverDir.h"

#include <exception>

#include "config/Environment.h"

namespace kl::registration {

PrinterDriverDirAnswer AskPrinterDriverDir(platform::System& system) {
    try {
        const platform::SpoolerAnswer answer = system.PrinterDriverDirectory();
        if (answer.ok) {
            std::string folder = answer.folder;
            // Only one final backslash is dropped.
            if (!folder.empty() && folder.back() == '\\') folder.pop_back();
            return {SpoolerCheck::Found, folder};
        }
        // Only error 1722 stops installation; any other error code leaves the fallback folder to
        // be used.
        return {answer.error == kRpcServerUnavailable ? SpoolerCheck::Unreachable : SpoolerCheck::Unknown, {}};
    } catch (const std::exception&) {
        return {SpoolerCheck::Unknown, {}};
    }
}

std::string FallbackPrinterDriverDir(const std::string& systemDir, int platformCode) {
    return platformCode == config::kWin9x ? systemDir : systemDir + "\\spool\\DRIVERS\\W32X86";
}

}  // namespace kl::registration
