#include "uninstall/CommandLine.h"

#include <variant>

#include "cmdline/SwitchValues.h"
#include "text/CaseFold.h"

namespace kl::uninstall {

std::optional<CommandLine> ParseCommandLine(std::span<const std::string> arguments) {
    CommandLine line;
    bool sawSilent = false, sawLog = false, sawNoRestart = false, sawWhatIf = false;
    for (const std::string& argument : arguments) {
        const std::string lower = text::ToLower(argument);
        if (lower == "/s" && !sawSilent) {
            line.silent = sawSilent = true;
        } else if (lower == "/whatif" && !sawWhatIf) {
            line.whatIf = sawWhatIf = true;
        } else if (lower == "/norestart" && !sawNoRestart) {
            // Never restarting Windows by itself, it only takes the switch.
            sawNoRestart = true;
        } else if (lower.starts_with("/log=") && !sawLog) {
            // The same rules as setup's /LOG: a full path the system takes
            // as it is written.
            auto path = cmdline::ReadFilePath(std::string_view(argument).substr(5));
            if (!std::holds_alternative<std::string>(path)) return std::nullopt;
            line.logPath = std::get<std::string>(std::move(path));
            sawLog = true;
        } else {
            return std::nullopt;
        }
    }
    // The preview of a removal has nowhere to go but its log.
    if (line.whatIf && line.logPath.empty()) return std::nullopt;
    line.silent = line.silent || line.whatIf;
    return line;
}

}  // namespace kl::uninstall
