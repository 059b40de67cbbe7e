// The uninstaller's command line: none, or "/S" (no window, no question),
// "/LOG=path" (what was done, a line per item, a full path),
// "/NORESTART" (taken: the uninstaller never restarts Windows by itself) and
// "/WHATIF" (a removal as /S makes it, changing nothing: what it would
// change and what it would keep go to the /LOG file, which it needs).
// Switches are read without regard to letter case, each at most once.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace kl::uninstall {

struct CommandLine {
    bool silent = false;
    bool whatIf = false;  // silent too
    std::string logPath;  // empty: no log
};

// The arguments after the program's name, as UTF-8; no value for a command
// line the uninstaller does not understand.
std::optional<CommandLine> ParseCommandLine(std::span<const std::string> arguments);

}  // namespace kl::uninstall
