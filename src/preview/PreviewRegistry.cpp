/*
 * Layers the run's registry changes over the machine's. keys_ holds each touched key with its
 * values by lower-cased name, created_ the Ids of keys made here, and deleted_ the Ids of deleted
 * keys. A read answers from keys_ first, then reports nothing under a deleted key, and only then
 * asks the machine. Writes make missing keys outermost first and name each step in the plan. A
 * deleted value stays in keys_ as an empty variant, so it hides the machine's.
 */
#include "preview/PreviewRegistry.h"

#include <algorithm>
#include <cstring>

#include "text/CaseFold.h"

namespace kl::preview {
namespace {

using platform::RegRoot;

// Drops trailing backslashes, so "Software\\" and "Software" name one key.
std::string_view Trimmed(std::string_view key) {
    while (key.ends_with('\\')) key.remove_suffix(1);
    return key;
}

// The root and the key's path in lower case: one text per key.
std::string Id(RegRoot root, std::string_view key) {
    // "Software\\Foo\\" and "SOFTWARE\\foo" give the same Id under one root, and the root's number
    // keeps equal paths under two roots apart.
    return std::to_string(static_cast<int>(root)) + ":" + text::ToLower(Trimmed(key));
}

// The key itself and each key above it, outermost first.
std::vector<std::string_view> KeyAndParents(std::string_view key) {
    // For "A\\B\\C" the list is "A", "A\\B", "A\\B\\C"; the views point into the caller's text,
    // which must outlive the list.
    key = Trimmed(key);
    std::vector<std::string_view> keys;
    for (auto at = key.find('\\'); at != std::string_view::npos; at = key.find('\\', at + 1))
        keys.push_back(key.substr(0, at));
    keys.push_back(key);
    return keys;
}

bool HasName(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return text::TextEqual(n, name); });
}

}  // namespace

PreviewRegistry::Key& PreviewRegistry::Kept(RegRoot root, std::string_view key) {
    // operator[] makes an empty Key on first use, and its path keeps the first spelling seen,
    // trimmed.
    Key& kept = keys_[Id(root, key)];
    if (kept.path.empty()) kept.path = std::string(Trimmed(key));
    return kept;
}

const PreviewRegistry::Value* PreviewRegistry::Find(RegRoot root, std::string_view key, std::string_view name) const {
    const auto k = keys_.find(Id(root, key));
    if (k == keys_.end()) return nullptr;
    // A monostate value is still found here, so a read of a deleted value answers none and does
    // not fall through to the machine.
    const auto v = k->second.values.find(text::ToLower(name));
    return v == k->second.values.end() ? nullptr : &v->second;
}

bool PreviewRegistry::Deleted(RegRoot root, std::string_view key) const {
    // A key counts as deleted when it or any key above it was deleted, so one DeleteKey hides the
    // whole machine subtree.
    for (const std::string_view k : KeyAndParents(key))
        if (deleted_.count(Id(root, k))) return true;
    return false;
}

std::optional<std::string> PreviewRegistry::ReadString(RegRoot root, std::string_view key, std::string_view name) {
    if (const Value* value = Find(root, key, name)) {
        if (const auto* text = std::get_if<std::string>(&value->data)) return *text;
        return std::nullopt;
    }
    if (Deleted(root, key)) return std::nullopt;
    return inner_.ReadString(root, key, name);
}

std::optional<std::uint32_t> PreviewRegistry::ReadDword(RegRoot root, std::string_view key, std::string_view name) {
    if (const Value* value = Find(root, key, name)) {
        if (const auto* number = std::get_if<std::uint32_t>(&value->data)) return *number;
        return std::nullopt;
    }
    if (Deleted(root, key)) return std::nullopt;
    return inner_.ReadDword(root, key, name);
}

// A text kept here reads as its UTF-8 bytes, and a DWORD as its four bytes,
// lowest first.
std::optional<platform::RegValue> PreviewRegistry::ReadValue(RegRoot root, std::string_view key,
                                                             std::string_view name) {
    if (const Value* value = Find(root, key, name)) {
        if (const auto* text = std::get_if<std::string>(&value->data)) {
            const auto bytes = std::as_bytes(std::span(*text));
            return platform::RegValue{platform::regtype::String, {bytes.begin(), bytes.end()}};
        }
        if (const auto* number = std::get_if<std::uint32_t>(&value->data)) {
            platform::RegValue dword{platform::regtype::Dword, std::vector<std::byte>(4)};
            // 0x01020304 becomes the bytes 04 03 02 01.
            for (int i = 0; i < 4; ++i) dword.data[i] = static_cast<std::byte>(*number >> (8 * i));
            return dword;
        }
        if (const auto* bytes = std::get_if<platform::RegValue>(&value->data)) return *bytes;
        return std::nullopt;
    }
    if (Deleted(root, key)) return std::nullopt;
    return inner_.ReadValue(root, key, name);
}

bool PreviewRegistry::KeyExists(RegRoot root, std::string_view key) {
    if (created_.count(Id(root, key))) return true;
    return !Deleted(root, key) && inner_.KeyExists(root, key);
}

std::vector<std::string> PreviewRegistry::SubKeyNames(RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    if (!KeyExists(root, key)) return names;
    const std::string parent(Trimmed(key));
    // Each name from the machine is checked again, so a child deleted here is dropped.
    if (!Deleted(root, key))
        for (std::string& name : inner_.SubKeyNames(root, key))
            if (KeyExists(root, parent + "\\" + name)) names.push_back(std::move(name));
    const std::string below = Id(root, key) + "\\";
    // created_ is ordered, so the children start at lower_bound. An id holding a further backslash
    // is a grandchild and is skipped. keys_.at cannot miss, because Create keeps each id it adds
    // and DeleteKey erases both together. The name shown comes from the kept spelling, not from
    // the lower-cased id.
    for (auto c = created_.lower_bound(below); c != created_.end() && c->starts_with(below); ++c) {
        if (c->find('\\', below.size()) != std::string::npos) continue;
        const std::string& path = keys_.at(*c).path;
        const std::string name = path.substr(path.find_last_of('\\') + 1);
        if (!HasName(names, name)) names.push_back(name);
    }
    return names;
}

std::vector<std::string> PreviewRegistry::ValueNames(RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    if (!KeyExists(root, key)) return names;
    if (!Deleted(root, key)) names = inner_.ValueNames(root, key);
    const auto k = keys_.find(Id(root, key));
    if (k == keys_.end()) return names;
    // A kept value adds its name once; a monostate one removes any name spelled the same ignoring
    // case.
    for (const auto& [folded, value] : k->second.values) {
        const bool kept = !std::holds_alternative<std::monostate>(value.data);
        if (kept && !HasName(names, value.name)) names.push_back(value.name);
        if (!kept) std::erase_if(names, [&](const std::string& n) { return text::TextEqual(n, value.name); });
    }
    return names;
}

void PreviewRegistry::Create(RegRoot root, std::string_view key) {
    // Only missing keys are made, each named in the plan, parent before child.
    for (const std::string_view k : KeyAndParents(key)) {
        if (KeyExists(root, k)) continue;
        created_.insert(Id(root, k));
        Kept(root, k);
        plan_.RegistryKey(root, k);
    }
}

void PreviewRegistry::Set(RegRoot root, std::string_view key, std::string_view name, Data data) {
    Create(root, key);
    // The name is stored as given, so ValueNames reports the last writer's spelling.
    Kept(root, key).values[text::ToLower(name)] = {std::string(name), std::move(data)};
}

void PreviewRegistry::WriteString(RegRoot root, std::string_view key, std::string_view name, std::string_view data) {
    Set(root, key, name, std::string(data));
    plan_.RegistryValue(root, key, name, data);
}

void PreviewRegistry::WriteDword(RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) {
    Set(root, key, name, data);
    plan_.RegistryDword(root, key, name, data);
}

void PreviewRegistry::WriteValue(RegRoot root, std::string_view key, std::string_view name,
                                 const platform::RegValue& value) {
    Set(root, key, name, value);
    plan_.RegistryBytes(root, key, name, value);
}

bool PreviewRegistry::DeleteValue(RegRoot root, std::string_view key, std::string_view name) {
    // Only a value readable here or on the machine is deleted; otherwise nothing is named.
    if (!ReadValue(root, key, name)) return false;
    Kept(root, key).values[text::ToLower(name)] = {std::string(name), std::monostate{}};
    plan_.DeleteRegistryValue(root, key, name);
    return true;
}

void PreviewRegistry::DeleteKey(RegRoot root, std::string_view key) {
    const std::string id = Id(root, key);
    // Everything kept at or below the key is dropped, and deleted_ then hides the machine's keys
    // below it through Deleted.
    const auto below = [&](const std::string& other) { return other == id || other.starts_with(id + "\\"); };
    std::erase_if(created_, below);
    std::erase_if(keys_, [&](const auto& entry) { return below(entry.first); });
    deleted_.insert(id);
    plan_.DeleteRegistryKey(root, Trimmed(key));
}

bool PreviewRegistry::DeleteKeyTree(RegRoot root, std::string_view key) {
    if (!KeyExists(root, key)) return false;
    DeleteKey(root, key);
    return true;
}

bool PreviewRegistry::DeleteEmptyKey(RegRoot root, std::string_view key) {
    // The emptiness test uses the layered view, so a key emptied by earlier deletes in the preview
    // counts as empty.
    if (!KeyExists(root, key) || !SubKeyNames(root, key).empty() || !ValueNames(root, key).empty()) return false;
    DeleteKey(root, key);
    return true;
}

}  // namespace kl::preview
