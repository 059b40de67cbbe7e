// The machine's registry, with every change recorded in the journal first:
// the earlier value of each value set or deleted (or that there was none),
// and the keys a write created. Reads go straight through.
#pragma once

#include <functional>

#include "journal/Journal.h"

namespace kl::journal {

class JournalRegistry : public platform::Registry {
public:
    JournalRegistry(platform::Registry& inner, Journal& journal) : inner_(inner), journal_(journal) {}

    void WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                     std::string_view data) override;
    void WriteDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) override;
    void WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                    const platform::RegValue& value) override;
    bool DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) override;
    // Cannot be put back (what was below is not recorded): named as such.
    bool DeleteKeyTree(platform::RegRoot root, std::string_view key) override;
    bool DeleteEmptyKey(platform::RegRoot root, std::string_view key) override;

    std::optional<std::string> ReadString(platform::RegRoot root, std::string_view key,
                                          std::string_view name) override {
        return inner_.ReadString(root, key, name);
    }
    bool KeyExists(platform::RegRoot root, std::string_view key) override { return inner_.KeyExists(root, key); }
    std::optional<std::uint32_t> ReadDword(platform::RegRoot root, std::string_view key,
                                           std::string_view name) override {
        return inner_.ReadDword(root, key, name);
    }
    std::optional<platform::RegValue> ReadValue(platform::RegRoot root, std::string_view key,
                                                std::string_view name) override {
        return inner_.ReadValue(root, key, name);
    }
    std::vector<std::string> SubKeyNames(platform::RegRoot root, std::string_view key) override {
        return inner_.SubKeyNames(root, key);
    }
    std::vector<std::string> ValueNames(platform::RegRoot root, std::string_view key) override {
        return inner_.ValueNames(root, key);
    }

private:
    // Records what `write` changes in the value `name` of `key`.
    void Set(platform::RegRoot root, std::string_view key, std::string_view name, const std::function<void()>& write);

    platform::Registry& inner_;
    Journal& journal_;
};

}  // namespace kl::journal
