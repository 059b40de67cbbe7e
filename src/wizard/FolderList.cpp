/*
 * Builds and reads the classic folder list. OpenFolder splits a path into its root and its names,
 * then fills the list with the root, each folder on the way down indented by its depth, and the
 * open folder's sub-folders in sorted order one level deeper. It also stores the open folder as
 * the list's caption. FolderOfItem splits that caption again to turn an item index back into a
 * path, so it depends on OpenFolder having set the caption and the items together.
 */
#include "wizard/FolderList.h"

#include <algorithm>
#include <vector>

#include "text/CaseFold.h"

namespace kl::wizard {

namespace {

// An item at depth d starts with d * kIndent blanks, and FolderOfItem strips sub-folder items by
// the same count.
constexpr std::size_t kIndent = 2;  // blanks per level

// A folder split into its root ("C:\") and the names below it.
struct FolderPath {
    std::string root;
    std::vector<std::string> names;
};

// Repeated and trailing backslashes are skipped, so no name is ever empty. For example, "C:\A\\B\"
// gives root "C:\" and names {"A", "B"}; a path with no drive letter gets the root "\".
FolderPath Split(std::string_view folder) {
    FolderPath path;
    const std::size_t rootEnd = folder.size() >= 2 && folder[1] == ':' ? 2 : 0;
    path.root = std::string(folder.substr(0, rootEnd)) + "\\";
    std::size_t at = rootEnd;
    while (at < folder.size()) {
        if (folder[at] == '\\') {
            ++at;
            continue;
        }
        // find returns npos after the last backslash, and min clamps it so the last name runs to
        // the end.
        const std::size_t end = std::min(folder.find('\\', at), folder.size());
        path.names.emplace_back(folder.substr(at, end - at));
        at = end;
    }
    return path;
}

// Requires depth <= names.size(). The root already ends in a backslash, so a separator goes only
// between names: names {"A", "B", "C"} at depth 2 give "C:\A\B", and depth 0 gives just "C:\".
std::string Join(const FolderPath& path, std::size_t depth) {
    std::string folder = path.root;
    for (std::size_t i = 0; i < depth; ++i) {
        if (i > 0) folder += '\\';
        folder += path.names[i];
    }
    return folder;
}

std::vector<std::string> SubFolders(platform::FileSystem& files, const std::string& folder) {
    std::vector<std::string> names;
    // For a root such as "C:\" this gives "C:\*" instead of a doubled backslash.
    const std::string mask = folder.ends_with('\\') ? folder + "*" : folder + "\\*";
    for (const auto& entry : files.Find(mask))
        if ((entry.attributes & platform::attr::Directory) && entry.name != "." && entry.name != "..")
            names.push_back(entry.name);
    std::stable_sort(names.begin(), names.end(), text::TextLess);
    return names;
}

}  // namespace

void OpenFolder(ui::Control& list, platform::FileSystem& files, std::string_view folder) {
    const FolderPath path = Split(folder);
    // The open folder in normal form, so any trailing backslash after a name is gone.
    const std::string open = Join(path, path.names.size());
    std::vector<std::string> items{path.root};
    for (std::size_t depth = 1; depth <= path.names.size(); ++depth)
        items.push_back(std::string(depth * kIndent, ' ') + path.names[depth - 1]);
    // Sub-folders sit one level below the open folder: for "C:\A" the item A has 2 blanks and its
    // sub-folders have 4.
    const std::string subIndent((path.names.size() + 1) * kIndent, ' ');
    for (const std::string& name : SubFolders(files, open)) items.push_back(subIndent + name);

    list.SetCaption(open);
    list.SetItems(std::move(items));
    // The root is item 0 and the folder at depth d is item d, so the open folder's item is
    // names.size().
    list.SetItemIndex(static_cast<int>(path.names.size()));
}

std::string FolderOfItem(const ui::Control& list, int index) {
    const FolderPath path = Split(list.Caption());
    const int count = static_cast<int>(list.Items().size());
    // An index of -1 (no selection) or one past the end falls back to the open folder.
    if (index < 0 || index >= count) return Join(path, path.names.size());
    // The root and the folders on the way down map by depth: with caption "C:\A\B", item 1 gives
    // "C:\A".
    if (index <= static_cast<int>(path.names.size())) return Join(path, static_cast<std::size_t>(index));
    const std::string& item = list.Items()[static_cast<std::size_t>(index)];
    const std::string open = Join(path, path.names.size());
    // min keeps substr in range for an item shorter than the indent.
    const std::string name = item.substr(std::min(item.size(), (path.names.size() + 1) * kIndent));
    return open.ends_with('\\') ? open + name : open + "\\" + name;
}

}  // namespace kl::wizard
