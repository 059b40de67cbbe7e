// The machine's registry as a run would leave it, changing nothing: each
// value written or deleted and each key created or deleted is kept here,
// over the machine's own, and named in the plan. Reads see the keys and
// values kept here first, then the machine's below them.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "preview/Plan.h"

namespace kl::preview {

class PreviewRegistry : public platform::Registry {
public:
    PreviewRegistry(platform::Registry& inner, Plan& plan) : inner_(inner), plan_(plan) {}

    // Reads.
    std::optional<std::string> ReadString(platform::RegRoot root, std::string_view key, std::string_view name) override;
    std::optional<std::uint32_t> ReadDword(platform::RegRoot root, std::string_view key,
                                           std::string_view name) override;
    std::optional<platform::RegValue> ReadValue(platform::RegRoot root, std::string_view key,
                                                std::string_view name) override;
    bool KeyExists(platform::RegRoot root, std::string_view key) override;
    std::vector<std::string> SubKeyNames(platform::RegRoot root, std::string_view key) override;
    std::vector<std::string> ValueNames(platform::RegRoot root, std::string_view key) override;

    // Changes.
    void WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                     std::string_view data) override;
    void WriteDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) override;
    // A value given as bytes is kept as bytes: read back by ReadValue only.
    void WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                    const platform::RegValue& value) override;
    bool DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) override;
    bool DeleteKeyTree(platform::RegRoot root, std::string_view key) override;
    bool DeleteEmptyKey(platform::RegRoot root, std::string_view key) override;

private:
    // A value written here: a text, a DWORD, or bytes as given; none for a
    // value deleted.
    using Data = std::variant<std::monostate, std::string, std::uint32_t, platform::RegValue>;
    struct Value {
        std::string name;  // as written
        Data data;
    };
    struct Key {
        std::string path;                     // as written
        std::map<std::string, Value> values;  // by lower-case name
    };

    // The key's values kept here, made when missing.
    Key& Kept(platform::RegRoot root, std::string_view key);
    // What is kept here for the value; null when nothing is.
    const Value* Find(platform::RegRoot root, std::string_view key, std::string_view name) const;
    // True when the key, or a key above it, was deleted here: the machine's
    // values and sub-keys below it are gone.
    bool Deleted(platform::RegRoot root, std::string_view key) const;
    // Creates the key and its missing parents, each named in the plan.
    void Create(platform::RegRoot root, std::string_view key);
    void Set(platform::RegRoot root, std::string_view key, std::string_view name, Data data);
    void DeleteKey(platform::RegRoot root, std::string_view key);

    platform::Registry& inner_;
    Plan& plan_;
    std::map<std::string, Key> keys_;  // by root and lower-case path: created, or with values kept
    std::set<std::string> created_;    // by root and lower-case path
    std::set<std::string> deleted_;    // by root and lower-case path
};

}  // namespace kl::preview
