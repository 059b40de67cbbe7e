#include "uninstall/CommandLine.h"

#include "text/CaseFold.h"

namespace kl::uninstall {

std::optional<CommandLine> ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    bool sawSilent = false, sawLog = false;
    for (const std::string& argument : arguments) {
        const std::string lower = text::ToLower(argument);
        if (lower == "/s" && !sawSilent) {
            line.silent = sawSilent = true;
        } else if (lower.starts_with("/log=") && argument.size() > 5 && !sawLog) {
            line.logPath = argument.substr(5);
            sawLog = true;
        } else {
            return std::nullopt;
        }
    }
    return line;
}

}  // namespace kl::uninstall
