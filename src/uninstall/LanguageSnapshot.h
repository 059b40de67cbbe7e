// The language file of the installation, read once at the start: it lies in
// the install folder, which the removal empties, and every look-up of a
// language text reads the file anew.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::uninstall {

class LanguageSnapshot : public platform::Profiles {
public:
    // Reads the sections of `path` that hold the uninstaller's texts;
    // every other file is read through `profiles` as usual.
    LanguageSnapshot(platform::Profiles& profiles, std::string path);

    std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) override;
    std::vector<platform::ProfileEntry> ReadSection(std::string_view path, std::string_view section) override;
    std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) override;
    std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) override;
    std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) override;
    std::uint32_t DeleteEmptyWinIniSection(std::string_view section) override;
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view section) override;
    std::uint32_t DeleteWinIniSection(std::string_view section) override;

private:
    platform::Profiles& profiles_;
    std::string path_;
    std::map<std::string, std::vector<platform::ProfileEntry>> sections_;  // by lower-case name
};

}  // namespace kl::uninstall
