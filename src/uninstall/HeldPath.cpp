/*
 * Opens a path below a folder one element at a time, starting from a handle on the folder, and
 * stops at any reparse point on the way.
 */
#include "uninstall/HeldPath.h"

#include "uninstall/Places.h"

namespace kl::uninstall {

bool IsLink(const platform::EntryFacts& facts) { return facts.attributes & platform::attr::ReparsePoint; }

HeldPath OpenHeld(platform::FileSystem& files, std::string_view folder, std::string_view path) {
    std::string_view base = folder;  // a drive's root without its backslash
    while (base.ends_with('\\')) base.remove_suffix(1);
    const bool itself = SamePath(base, path);
    if (!itself && !IsBelow(path, base)) return {};
    HeldPath held{files.OpenForRemoval(folder)};
    if (!held.entry || itself) return held;
    // This skips base and its backslash: for base C:\App and path C:\App\bin\x.dll, below is
    // bin\x.dll.
    std::string_view below = path.substr(base.size() + 1);
    while (!below.empty()) {
        // Only entries that are descended from are checked, so the last element itself may be a
        // link.
        if (IsLink(held.entry->Facts())) return {nullptr, true};
        const auto slash = below.find('\\');
        held.entry = held.entry->OpenChild(below.substr(0, slash));
        if (!held.entry || slash == std::string_view::npos) break;
        below.remove_prefix(slash + 1);
    }
    return held;
}

}  // namespace kl::uninstall
