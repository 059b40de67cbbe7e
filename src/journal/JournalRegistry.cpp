/*
 * Wraps each registry write so that the keys it creates and the value it replaces are journaled,
 * and journals deletions; every Write form goes through Set with the inner write as a callback.
 */
#include "journal/JournalRegistry.h"

#include <string>
#include <vector>

namespace kl::journal {

void JournalRegistry::Set(platform::RegRoot root, std::string_view key, std::string_view name,
                          const std::function<void()>& write) {
    // Trailing backslashes are dropped, so "A\B\" is walked as "A\B".
    std::string_view path = key;
    while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    std::vector<std::string> missing;  // deepest first
    // Walks up from the key until one exists: for "A\B\C" where only "A" exists, missing becomes
    // "A\B\C", then "A\B".
    for (std::string_view at = path; !at.empty() && !inner_.KeyExists(root, at);) {
        missing.emplace_back(at);
        const auto slash = at.find_last_of('\\');
        at = slash == std::string_view::npos ? std::string_view() : at.substr(0, slash);
    }
    const std::optional<platform::RegValue> before = inner_.ReadValue(root, key, name);
    // The keys a failed write made before it stopped are recorded as well.
    const auto recordKeys = [&] {
        // Reverse order records parents first ("A\B" before "A\B\C"), and only keys that exist
        // now, so a write that stopped part way records just what it made.
        for (auto it = missing.rbegin(); it != missing.rend(); ++it)
            if (inner_.KeyExists(root, *it)) journal_.RegistryKeyCreated(root, *it);
    };
    try {
        write();
    } catch (const platform::SystemError& error) {
        recordKeys();
        // A system error is rethrown carrying the registry name of the value; any other exception
        // passes on as it was.
        ThrowNamed(error, RegistryName(root, key, name));
    } catch (...) {
        recordKeys();
        throw;
    }
    recordKeys();
    // The earlier value is recorded only after a write that did not throw; an absent earlier value
    // is recorded as absent.
    journal_.RegistryValueChanged(root, std::string(key), std::string(name), before);
}

void JournalRegistry::WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                                  std::string_view data) {
    Set(root, key, name, [&] { inner_.WriteString(root, key, name, data); });
}

void JournalRegistry::WriteDword(platform::RegRoot root, std::string_view key, std::string_view name,
                                 std::uint32_t data) {
    Set(root, key, name, [&] { inner_.WriteDword(root, key, name, data); });
}

void JournalRegistry::WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                                 const platform::RegValue& value) {
    Set(root, key, name, [&] { inner_.WriteValue(root, key, name, value); });
}

bool JournalRegistry::DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) {
    const std::optional<platform::RegValue> before = inner_.ReadValue(root, key, name);
    if (!inner_.DeleteValue(root, key, name)) return false;
    if (before) journal_.RegistryValueChanged(root, std::string(key), std::string(name), before);
    return true;
}

bool JournalRegistry::DeleteKeyTree(platform::RegRoot root, std::string_view key) {
    if (!inner_.DeleteKeyTree(root, key)) return false;
    // The tree is named as irreversible only after it is gone; a failed delete records nothing.
    journal_.Irreversible(RegistryName(root, key, ""));
    return true;
}

bool JournalRegistry::DeleteEmptyKey(platform::RegRoot root, std::string_view key) {
    if (!inner_.DeleteEmptyKey(root, key)) return false;
    journal_.RegistryKeyRemoved(root, std::string(key));
    return true;
}

}  // namespace kl::journal
