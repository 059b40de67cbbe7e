/*
 * Finds and reads drive items by their first letter, either case, and builds a drive's root path.
 */
#include "wizard/DriveList.h"

#include <cctype>

namespace kl::wizard {

namespace {
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

int DriveItem(const ui::Control& list, char letter) {
    const auto& items = list.Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty() && Lower(items[i][0]) == Lower(letter)) return static_cast<int>(i);
    return -1;
}

char SelectedDrive(const ui::Control& list) {
    const int index = list.ItemIndex();
    // No selection, or an empty selected item, gives 0.
    if (index < 0) return 0;
    const std::string& item = list.Items()[static_cast<std::size_t>(index)];
    return item.empty() ? 0 : Lower(item[0]);
}

std::string DriveRoot(char letter) { return {letter, ':', '\\'}; }

}  // namespace kl::wizard
