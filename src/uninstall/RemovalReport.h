// What a removal did, item by item: the closing message and the /LOG file
// are both made from it, and so is the program's exit code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kl::uninstall {

enum class Outcome {
    Removed,
    Kept,       // left on purpose: the user's data, or what another program uses
    Skipped,    // not touched: a line of install.log outside the installation's places
    Failed,     // should have gone but could not
    AtRestart,  // in use: goes when Windows next starts
};

struct ReportItem {
    Outcome outcome;
    std::string what;    // a path, or a registry key and value
    std::string reason;  // empty for an item removed as planned
};

// Exit codes of the uninstaller.
inline constexpr int kExitRemoved = 0;
inline constexpr int kExitBadCommandLine = 1;
inline constexpr int kExitCancelled = 2;
inline constexpr int kExitNothingToRemove = 3;
inline constexpr int kExitPartly = 4;
inline constexpr int kExitRestartNeeded = 3010;  // removed, but what was in use goes when Windows next starts

class RemovalReport {
public:
    void Add(Outcome outcome, std::string what, std::string reason = {});
    const std::vector<ReportItem>& Items() const { return items_; }
    std::vector<const ReportItem*> Of(Outcome outcome) const;
    bool Any(Outcome outcome) const { return !Of(outcome).empty(); }
    // Whether a failed item lies at or below `folder`.
    bool FailedBelow(std::string_view folder) const;

    // kExitPartly when something could not be removed (a restart does not
    // remove it), else kExitRestartNeeded when something goes when Windows
    // next starts, else kExitRemoved.
    int ExitCode() const;
    // One line per item, "removed: what", "kept: what (reason)"...: UTF-8,
    // each ended by CR LF.
    std::string LogText() const;

private:
    std::vector<ReportItem> items_;
};

}  // namespace kl::uninstall
