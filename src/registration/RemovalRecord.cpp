/*
 * Stores and reads back the removal record in the product's uninstall entry under
 * HKEY_LOCAL_MACHINE: the install folder, the program group, and two numbered lists of created
 * folders and keys. WriteRemovalRecord reads the earlier record first. When the earlier record
 * names the same folder, its lists are kept and new items are appended unless already present,
 * comparing without letter case or trailing backslashes. Keys are stored as text with a root
 * prefix from kRootNames and parsed back through the same table, so a text with an unknown prefix,
 * or a prefix alone, is dropped on reading.
 */
#include "registration/RemovalRecord.h"

#include <algorithm>
#include <optional>

#include "base/Product.h"
#include "text/CaseFold.h"

namespace kl::registration {
namespace {

using platform::RegRoot;

constexpr const char* kProgramGroup = "ProgramGroup";
constexpr const char* kCreatedFolders = "\\CreatedFolders";
constexpr const char* kCreatedKeys = "\\CreatedKeys";

constexpr std::pair<RegRoot, const char*> kRootNames[] = {
    {RegRoot::LocalMachine, "HKLM\\"}, {RegRoot::CurrentUser, "HKCU\\"}, {RegRoot::ClassesRoot, "HKCR\\"}};

std::string EntryKey(std::string_view productVersion) { return product::kUninstallKeys + std::string(productVersion); }

// Trailing backslashes are ignored, so "C:\Prog\" and "C:\Prog" compare equal. TextEqual folds
// ASCII and Cyrillic letter case.
bool SameText(std::string_view a, std::string_view b) {
    while (a.ends_with('\\')) a.remove_suffix(1);
    while (b.ends_with('\\')) b.remove_suffix(1);
    return text::TextEqual(a, b);
}

// A list as the values "1", "2"... of a key of its own, read up to the
// first number missing.
std::vector<std::string> ReadList(platform::Registry& registry, const std::string& key) {
    std::vector<std::string> items;
    // Reading stops at the first missing number: values "1", "2" and "4" yield two items, and "4"
    // is never seen.
    while (const std::optional<std::string> item =
               registry.ReadString(RegRoot::LocalMachine, key, std::to_string(items.size() + 1)))
        items.push_back(*item);
    return items;
}

// Values past the list's end, left by a longer list, go.
void WriteList(platform::Registry& registry, const std::string& key, const std::vector<std::string>& items) {
    for (std::size_t n = 0; n < items.size(); ++n)
        registry.WriteString(RegRoot::LocalMachine, key, std::to_string(n + 1), items[n]);
    // Deletes values N+1, N+2 and onward until DeleteValue returns false. A list shrinking from 5
    // items to 3 removes "4" and "5".
    for (std::size_t n = items.size() + 1; registry.DeleteValue(RegRoot::LocalMachine, key, std::to_string(n)); ++n) {
    }
}

// `more` added to `items`, each once.
void Merge(std::vector<std::string>& items, const std::vector<std::string>& more) {
    // The order of `items` is kept and new items go after them. Duplicates inside `more` are also
    // dropped, because each push is visible to the next check.
    for (const std::string& item : more)
        if (std::none_of(items.begin(), items.end(), [&](const std::string& had) { return SameText(had, item); }))
            items.push_back(item);
}

// A root outside kRootNames is written without a prefix, and KeyOf then finds no prefix and skips
// it on reading.
std::string KeyText(const CreatedKey& created) {
    for (const auto& [root, name] : kRootNames)
        if (root == created.root) return name + created.key;
    return created.key;
}

std::optional<CreatedKey> KeyOf(std::string_view text) {
    for (const auto& [root, name] : kRootNames)
        if (text.starts_with(name) && text.size() > std::string_view(name).size())
            return CreatedKey{root, std::string(text.substr(std::string_view(name).size()))};
    return std::nullopt;
}

}  // namespace

void WriteRemovalRecord(platform::Registry& registry, std::string_view productVersion, const RemovalRecord& record) {
    const std::string key = EntryKey(productVersion);
    const RemovalRecord earlier = ReadRemovalRecord(registry, productVersion);
    std::vector<std::string> folders, keys;
    // When the earlier folder differs, the earlier lists are dropped and only this record's items
    // are written. Two empty folders count as the same.
    if (SameText(earlier.installDir, record.installDir)) {
        folders = earlier.createdFolders;
        for (const CreatedKey& created : earlier.createdKeys) keys.push_back(KeyText(created));
    }
    Merge(folders, record.createdFolders);
    std::vector<std::string> newKeys;
    for (const CreatedKey& created : record.createdKeys) newKeys.push_back(KeyText(created));
    Merge(keys, newKeys);

    registry.WriteString(RegRoot::LocalMachine, key, kInstallLocation, record.installDir);
    // An empty program group deletes any earlier value, so a reinstallation without a group leaves
    // none behind.
    if (record.programGroup.empty())
        registry.DeleteValue(RegRoot::LocalMachine, key, kProgramGroup);
    else
        registry.WriteString(RegRoot::LocalMachine, key, kProgramGroup, record.programGroup);
    // Each list lives in a subkey of the entry, with values "1", "2" and so on. The lists are
    // written after InstallLocation and ProgramGroup.
    WriteList(registry, key + kCreatedFolders, folders);
    WriteList(registry, key + kCreatedKeys, keys);
}

RemovalRecord ReadRemovalRecord(platform::Registry& registry, std::string_view productVersion) {
    const std::string key = EntryKey(productVersion);
    RemovalRecord record;
    // Missing values read as empty strings, so an entry without these values yields an empty
    // record rather than an error.
    record.installDir = registry.ReadString(RegRoot::LocalMachine, key, kInstallLocation).value_or("");
    record.programGroup = registry.ReadString(RegRoot::LocalMachine, key, kProgramGroup).value_or("");
    record.createdFolders = ReadList(registry, key + kCreatedFolders);
    for (const std::string& text : ReadList(registry, key + kCreatedKeys))
        if (const std::optional<CreatedKey> created = KeyOf(text)) record.createdKeys.push_back(*created);
    return record;
}

}  // namespace kl::registration
