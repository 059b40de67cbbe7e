#include "MemoryRegistry.h"

#include "text/CaseFold.h"

namespace kl::test {

std::string MemoryRegistry::Fold(platform::RegRoot root, std::string_view key) {
    std::string folded = text::ToLower(key);
    while (!folded.empty() && folded.back() == '\\') folded.pop_back();
    return std::to_string(static_cast<int>(root)) + ":" + folded;
}

void MemoryRegistry::Set(platform::RegRoot root, std::string_view key, std::string_view name, std::string_view data) {
    // Every parent key exists too.
    std::string path(key);
    for (auto at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
        keys_[Fold(root, path.substr(0, at))];
    keys_[Fold(root, key)][text::ToLower(name)] = Value{std::string(name), std::string(data)};
}

std::optional<std::string> MemoryRegistry::Get(platform::RegRoot root, std::string_view key,
                                               std::string_view name) const {
    auto k = keys_.find(Fold(root, key));
    if (k == keys_.end()) return std::nullopt;
    auto v = k->second.find(text::ToLower(name));
    if (v == k->second.end()) return std::nullopt;
    return v->second.data;
}

std::optional<std::string> MemoryRegistry::ReadString(platform::RegRoot root, std::string_view key,
                                                      std::string_view name) {
    if (denied_.count(root)) return std::nullopt;
    return Get(root, key, name);
}

void MemoryRegistry::WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                                 std::string_view data) {
    if (denied_.count(root)) throw platform::SystemError(5, "Access is denied.");
    Set(root, key, name, data);
}

bool MemoryRegistry::DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) {
    if (denied_.count(root)) return false;
    auto k = keys_.find(Fold(root, key));
    return k != keys_.end() && k->second.erase(text::ToLower(name)) > 0;
}

bool MemoryRegistry::KeyExists(platform::RegRoot root, std::string_view key) {
    return !denied_.count(root) && keys_.count(Fold(root, key)) > 0;
}

bool MemoryRegistry::DeleteKeyTree(platform::RegRoot root, std::string_view key) {
    if (denied_.count(root)) return false;
    const std::string folded = Fold(root, key);
    bool any = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (it->first == folded || it->first.starts_with(folded + "\\")) {
            it = keys_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

}  // namespace kl::test
