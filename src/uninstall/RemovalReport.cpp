/*
 * Keeps the items of a removal in the order they were added and answers questions over them. Of
 * filters by outcome and returns pointers into the item list; Any, FailedBelow and ExitCode are
 * all built on it. LogText turns every item into one keyword line. Pointers returned by Of stay
 * valid only until the next Add, because push_back may reallocate items_.
 */
#include "uninstall/RemovalReport.h"

#include "uninstall/Places.h"

namespace kl::uninstall {
namespace {

// Gives the word that starts each line of the /LOG text. The empty string after the switch is
// reached only for a value outside the enum.
std::string_view Keyword(Outcome outcome) {
    switch (outcome) {
        case Outcome::Removed:
            return "removed";
        case Outcome::Kept:
            return "kept";
        case Outcome::Skipped:
            return "skipped";
        case Outcome::Failed:
            return "failed";
        case Outcome::AtRestart:
            return "removed at restart";
    }
    return "";
}

}  // namespace

void RemovalReport::Add(Outcome outcome, std::string what, std::string reason) {
    items_.push_back({outcome, std::move(what), std::move(reason)});
}

// The pointers come in the order the items were added and point into items_.
std::vector<const ReportItem*> RemovalReport::Of(Outcome outcome) const {
    std::vector<const ReportItem*> found;
    for (const ReportItem& item : items_)
        if (item.outcome == outcome) found.push_back(&item);
    return found;
}

// Matches a failed item that is the folder itself as well as one under it.
bool RemovalReport::FailedBelow(std::string_view folder) const {
    for (const ReportItem* item : Of(Outcome::Failed))
        if (SamePath(item->what, folder) || IsBelow(item->what, folder)) return true;
    return false;
}

// Failed outranks AtRestart: a report with one failed item and one at-restart item gives
// kExitPartly, not kExitRestartNeeded.
int RemovalReport::ExitCode() const {
    if (Any(Outcome::Failed)) return kExitPartly;
    return Any(Outcome::AtRestart) ? kExitRestartNeeded : kExitRemoved;
}

std::string RemovalReport::LogText() const {
    std::string text;
    for (const ReportItem& item : items_) {
        text += std::string(Keyword(item.outcome)) + ": " + item.what;
        // The parentheses appear only when a reason exists: a Kept item "C:\App\data" with reason
        // "user data" gives "kept: C:\App\data (user data)".
        if (!item.reason.empty()) text += " (" + item.reason + ")";
        text += "\r\n";
    }
    return text;
}

}  // namespace kl::uninstall
