// Profile (INI) files and win.ini through the system's profile functions.
// The W functions read 8-bit files through the system's ANSI code page.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Profiles : public platform::Profiles {
public:
    std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) override;
    std::vector<platform::ProfileEntry> ReadSection(std::string_view path, std::string_view section) override;
    std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) override;
    std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) override;
    std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) override;
    std::uint32_t DeleteEmptyWinIniSection(std::string_view section) override;
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view section) override;
    std::uint32_t DeleteWinIniSection(std::string_view section) override;
};

}  // namespace kl::win32
