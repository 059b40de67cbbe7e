// A registry in memory: keys and typed values (strings held as UTF-8), names
// without regard to letter case. A root can be denied, so that every access to it fails.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kl::test {

class MemoryRegistry : public platform::Registry {
public:
    void Set(platform::RegRoot root, std::string_view key, std::string_view name, std::string_view data);
    void Deny(platform::RegRoot root) { denied_.insert(root); }
    // Values of the root can be read but nothing in it changed, as for a
    // user without the rights to write there.
    void DenyChanges(platform::RegRoot root) { readOnly_.insert(root); }
    // The value, or no value when it is not there (no failure injection).
    std::optional<std::string> Get(platform::RegRoot root, std::string_view key, std::string_view name) const;

    std::optional<std::string> ReadString(platform::RegRoot root, std::string_view key, std::string_view name) override;
    void WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                     std::string_view data) override;
    bool DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) override;
    bool KeyExists(platform::RegRoot root, std::string_view key) override;
    bool DeleteKeyTree(platform::RegRoot root, std::string_view key) override;
    bool DeleteEmptyKey(platform::RegRoot root, std::string_view key) override;
    std::optional<std::uint32_t> ReadDword(platform::RegRoot root, std::string_view key,
                                           std::string_view name) override;
    void WriteDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) override;
    std::optional<platform::RegValue> ReadValue(platform::RegRoot root, std::string_view key,
                                                std::string_view name) override;
    void WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                    const platform::RegValue& value) override;
    std::vector<std::string> SubKeyNames(platform::RegRoot root, std::string_view key) override;
    std::vector<std::string> ValueNames(platform::RegRoot root, std::string_view key) override;

    bool operator==(const MemoryRegistry& other) const { return keys_ == other.keys_; }
    // Every key, and every value below its key with its type and bytes, a
    // line each; for comparing whole machines.
    std::vector<std::string> Listing() const;

private:
    struct Value {
        std::string name;
        std::uint32_t type = platform::regtype::String;
        std::string data;

        bool operator==(const Value&) const = default;
    };
    void Put(platform::RegRoot root, std::string_view key, std::string_view name, Value value);
    const Value* Find(platform::RegRoot root, std::string_view key, std::string_view name) const;
    using Key = std::map<std::string, Value>;  // by lower-case value name
    static std::string Fold(platform::RegRoot root, std::string_view key);

    std::map<std::string, Key> keys_;             // by root and lower-case key path
    std::map<std::string, std::string> spelled_;  // a key's name as first written, by its folded path
    std::set<platform::RegRoot> denied_;
    std::set<platform::RegRoot> readOnly_;

    bool Unchangeable(platform::RegRoot root) const { return denied_.count(root) || readOnly_.count(root); }
};

}  // namespace kl::test
