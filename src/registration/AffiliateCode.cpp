/*
 * Scans the desktop's process snapshot for the first executable name carrying the affiliate
 * prefix, and returns the text between its first underscore and the next full stop.
 */
#include "registration/AffiliateCode.h"

#include "text/CaseFold.h"

namespace kl::registration {
namespace {

std::string_view FileNameOf(std::string_view path) {
    // Either separator counts, so "C:\dl/klvh5_a.exe" gives "klvh5_a.exe".
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FindAffiliateCode(platform::Desktop& desktop, std::string_view prefix) {
    const auto processes = desktop.Processes();
    if (!processes) return {};
    const std::string foldedPrefix = text::ToLower(prefix);
    for (const platform::ProcessEntry& process : *processes) {
        const std::string_view name = FileNameOf(process.exeName);
        const std::size_t underscore = name.find('_');
        // The prefix is matched on the lower-cased name, but the code is cut from the name as
        // reported, so it keeps its letter case.
        if (underscore == std::string_view::npos || !text::ToLower(name).starts_with(foldedPrefix)) continue;
        const std::string_view code = name.substr(underscore + 1);
        // Without a full stop, npos keeps the whole rest: "klvh5_x" gives "x".
        return std::string(code.substr(0, code.find('.')));
    }
    return {};
}

}  // namespace kl::registration
