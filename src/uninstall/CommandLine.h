// The uninstaller's command line: none, or "/S" (no window, no question),
// "/LOG=path" (what was done, a line per item, a full path) and
// "/NORESTART" (taken: the uninstaller never restarts Windows by itself). Switches are read
// without regard to letter case, each at most once.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace kl::uninstall {

struct CommandLine {
    bool silent = false;
    std::string logPath;  // empty: no log
};

// The arguments after the program's name, as UTF-8; no value for a command
// line the uninstaller does not understand.
std::optional<CommandLine> ParseCommandLine(std::span<const std::string> arguments);

}  // namespace kl::uninstall
