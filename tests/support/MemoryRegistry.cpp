/*
 * Keeps a registry as a sorted map from a folded key path (root number, colon, lower-cased path)
 * to that key's values, which are mapped by lower-cased name. Put is the single writer: it creates
 * every parent key and records each key's first spelling in spelled_, which SubKeyNames hands
 * back. Reads return nothing for a denied root. Writes and deletes also refuse read-only roots, by
 * throwing or by returning false. Dword values are stored as four little-endian bytes, so
 * WriteDword and ReadDword round-trip through WriteValue's raw byte storage.
 */
#include "MemoryRegistry.h"

#include <cstdio>
#include <iterator>
#include <span>

#include "text/CaseFold.h"

namespace kl::test {

// Trailing backslashes are dropped so that "Software\\Mirel\\" and "software\\mirel" meet: for a
// root numbered 1 both become "1:software\\mirel".
std::string MemoryRegistry::Fold(platform::RegRoot root, std::string_view key) {
    std::string folded = text::ToLower(key);
    while (!folded.empty() && folded.back() == '\\') folded.pop_back();
    return std::to_string(static_cast<int>(root)) + ":" + folded;
}

void MemoryRegistry::Put(platform::RegRoot root, std::string_view key, std::string_view name, Value value) {
    // Every parent key exists too.
    std::string path(key);
    while (path.ends_with('\\')) path.pop_back();
    // emplace keeps the first spelling of a path, and the deletes below leave spelled_ as it is,
    // so a key written again after deletion keeps its old spelling. When there is no backslash,
    // find_last_of gives npos, and npos + 1 wraps to 0, which takes the whole name.
    const auto spell = [&](std::string_view parent) {
        spelled_.emplace(Fold(root, parent), parent.substr(parent.find_last_of('\\') + 1));
    };
    // For "A\\B\\C" this visits "A" and then "A\\B", creating each as an empty key if it is
    // absent; the call after the loop spells the full path.
    for (auto at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
        keys_[Fold(root, path.substr(0, at))];
        spell(std::string_view(path).substr(0, at));
    }
    spell(path);
    value.name = std::string(name);
    // The map is keyed by the lower-cased name while the stored Value keeps the spelling passed
    // in, so writing "PATH" over "Path" replaces both the value and its spelling.
    keys_[Fold(root, key)][text::ToLower(name)] = std::move(value);
}

const MemoryRegistry::Value* MemoryRegistry::Find(platform::RegRoot root, std::string_view key,
                                                  std::string_view name) const {
    auto k = keys_.find(Fold(root, key));
    if (k == keys_.end()) return nullptr;
    auto v = k->second.find(text::ToLower(name));
    return v == k->second.end() ? nullptr : &v->second;
}

void MemoryRegistry::Set(platform::RegRoot root, std::string_view key, std::string_view name, std::string_view data) {
    Put(root, key, name, Value{{}, platform::regtype::String, std::string(data)});
}

std::optional<std::string> MemoryRegistry::Get(platform::RegRoot root, std::string_view key,
                                               std::string_view name) const {
    const Value* value = Find(root, key, name);
    // A value of any other type under this name reads as absent, the same as a missing one.
    if (!value || value->type != platform::regtype::String) return std::nullopt;
    return value->data;
}

std::optional<std::string> MemoryRegistry::ReadString(platform::RegRoot root, std::string_view key,
                                                      std::string_view name) {
    if (denied_.count(root)) return std::nullopt;
    return Get(root, key, name);
}

void MemoryRegistry::WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                                 std::string_view data) {
    if (Unchangeable(root)) throw platform::SystemError(5, "Access is denied.");
    Set(root, key, name, data);
}

bool MemoryRegistry::DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) {
    if (Unchangeable(root)) return false;
    auto k = keys_.find(Fold(root, key));
    // An absent key or value gives false. The key itself stays, even when its last value goes.
    return k != keys_.end() && k->second.erase(text::ToLower(name)) > 0;
}

std::vector<std::string> MemoryRegistry::SubKeyNames(platform::RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    if (denied_.count(root)) return names;
    const std::string prefix = Fold(root, key) + "\\";
    // All paths that start with the prefix sit together in the sorted map, so the walk starts at
    // lower_bound and stops at the first path without the prefix.
    for (auto k = keys_.lower_bound(prefix); k != keys_.end() && k->first.starts_with(prefix); ++k)
        if (k->first.find('\\', prefix.size()) == std::string::npos) names.push_back(spelled_.at(k->first));
    return names;
}

std::vector<std::string> MemoryRegistry::ValueNames(platform::RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    if (denied_.count(root)) return names;
    if (const auto k = keys_.find(Fold(root, key)); k != keys_.end())
        for (const auto& [folded, value] : k->second) names.push_back(value.name);
    return names;
}

bool MemoryRegistry::KeyExists(platform::RegRoot root, std::string_view key) {
    return !denied_.count(root) && keys_.count(Fold(root, key)) > 0;
}

bool MemoryRegistry::DeleteEmptyKey(platform::RegRoot root, std::string_view key) {
    if (Unchangeable(root)) return false;
    const std::string folded = Fold(root, key);
    auto k = keys_.find(folded);
    if (k == keys_.end() || !k->second.empty()) return false;
    auto next = std::next(k);
    // A key whose next entry in sorted order begins with its path and a backslash has a subkey, so
    // it is kept.
    if (next != keys_.end() && next->first.starts_with(folded + "\\")) return false;
    keys_.erase(k);
    return true;
}

std::optional<std::uint32_t> MemoryRegistry::ReadDword(platform::RegRoot root, std::string_view key,
                                                       std::string_view name) {
    if (denied_.count(root)) return std::nullopt;
    const Value* value = Find(root, key, name);
    if (!value || value->type != platform::regtype::Dword || value->data.size() != 4) return std::nullopt;
    std::uint32_t data = 0;
    // Byte 3 is shifted in first, so stored bytes 78 56 34 12 read as 0x12345678.
    for (int i = 3; i >= 0; --i)
        data = (data << 8) | static_cast<unsigned char>(value->data[static_cast<std::size_t>(i)]);
    return data;
}

void MemoryRegistry::WriteDword(platform::RegRoot root, std::string_view key, std::string_view name,
                                std::uint32_t data) {
    platform::RegValue value{platform::regtype::Dword, {}};
    // Low byte first, the order ReadDword reads back.
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::byte>((data >> (8 * i)) & 0xFF));
    WriteValue(root, key, name, value);
}

std::optional<platform::RegValue> MemoryRegistry::ReadValue(platform::RegRoot root, std::string_view key,
                                                            std::string_view name) {
    if (denied_.count(root)) return std::nullopt;
    const Value* value = Find(root, key, name);
    if (!value) return std::nullopt;
    const auto bytes = std::as_bytes(std::span(value->data));
    return platform::RegValue{value->type, {bytes.begin(), bytes.end()}};
}

void MemoryRegistry::WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                                const platform::RegValue& value) {
    if (Unchangeable(root)) throw platform::SystemError(5, "Access is denied.");
    Put(root, key, name,
        Value{{}, value.type, std::string(reinterpret_cast<const char*>(value.data.data()), value.data.size())});
}

bool MemoryRegistry::DeleteKeyTree(platform::RegRoot root, std::string_view key) {
    if (Unchangeable(root)) return false;
    const std::string folded = Fold(root, key);
    bool any = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        // The backslash in the test stops "1:ab" from being deleted along with "1:a".
        if (it->first == folded || it->first.starts_with(folded + "\\")) {
            it = keys_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

std::vector<std::string> MemoryRegistry::Listing() const {
    std::vector<std::string> lines;
    for (const auto& [key, values] : keys_) {
        lines.push_back(key);
        for (const auto& [folded, value] : values) {
            std::string bytes;
            for (const unsigned char c : value.data) {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", c);
                bytes += hex;
            }
            // Each line shows the folded key, the value's spelled name, its numeric type and its
            // bytes in upper-case hex, so a Dword of 1 ends in "01000000".
            lines.push_back(key + " [" + value.name + "] type " + std::to_string(value.type) + ": " + bytes);
        }
    }
    return lines;
}

}  // namespace kl::test
