#include "MachineSnapshot.h"

#include <algorithm>
#include <iterator>

namespace kl::test {
namespace {

// The lines only one side holds; win.ini keeps its order, so it is compared
// as a whole (a key moved within it is a difference).
void Compare(const std::vector<std::string>& before, const std::vector<std::string>& after, bool ordered,
             std::vector<std::string>& out) {
    if (ordered && before != after) {
        for (const auto& line : before) out.push_back("- " + line);
        for (const auto& line : after) out.push_back("+ " + line);
        return;
    }
    std::vector<std::string> a = before, b = after;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> gone, added;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
    for (const auto& line : gone) out.push_back("- " + line);
    for (const auto& line : added) out.push_back("+ " + line);
}

}  // namespace

MachineSnapshot Snapshot(const MemoryMachine& machine) {
    return {machine.files.Listing(), machine.registry.Listing(), machine.profiles.WinIniListing()};
}

std::vector<std::string> Differences(const MachineSnapshot& before, const MachineSnapshot& after) {
    std::vector<std::string> out;
    Compare(before.files, after.files, false, out);
    Compare(before.registry, after.registry, false, out);
    Compare(before.winIni, after.winIni, true, out);
    return out;
}

}  // namespace kl::test
