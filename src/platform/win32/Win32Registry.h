// The registry through the W functions: values of keys under
// HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and HKEY_CLASSES_ROOT.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Registry : public platform::Registry {
public:
    // REG_SZ and REG_EXPAND_SZ values (the latter not expanded); no value
    // for a missing key or value, or a value of another type.
    std::optional<std::string> ReadString(platform::RegRoot root, std::string_view key, std::string_view name) override;
    void WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                     std::string_view data) override;
    bool DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) override;
    std::vector<std::string> SubKeyNames(platform::RegRoot root, std::string_view key) override;
    std::vector<std::string> ValueNames(platform::RegRoot root, std::string_view key) override;
    bool KeyExists(platform::RegRoot root, std::string_view key) override;
    bool DeleteKeyTree(platform::RegRoot root, std::string_view key) override;
    bool DeleteEmptyKey(platform::RegRoot root, std::string_view key) override;
    std::optional<std::uint32_t> ReadDword(platform::RegRoot root, std::string_view key,
                                           std::string_view name) override;
    void WriteDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) override;
    // Strings in the form the system stores them: UTF-16.
    std::optional<platform::RegValue> ReadValue(platform::RegRoot root, std::string_view key,
                                                std::string_view name) override;
    void WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                    const platform::RegValue& value) override;
};

}  // namespace kl::win32
