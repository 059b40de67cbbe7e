// Profile files read from the in-memory file system (8-bit text in the
// machine's code page), and a win.ini of its own.
#pragma once

#include "MemoryFileSystem.h"
#include "ProfileText.h"

namespace kl::test {

class MemoryProfiles : public platform::Profiles {
public:
    explicit MemoryProfiles(MemoryFileSystem& files) : files_(files) {}

    void SetWinIni(std::string_view section, std::string_view key, std::string_view value);
    // The system error code every win.ini write then reports (0: none).
    void FailWinIniWrites(std::uint32_t error) { winIniError_ = error; }

    std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) override;
    std::vector<platform::ProfileEntry> ReadSection(std::string_view path, std::string_view section) override;
    std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) override;
    std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) override;
    std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) override;
    std::uint32_t DeleteEmptyWinIniSection(std::string_view section) override;
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view section) override;
    std::uint32_t DeleteWinIniSection(std::string_view section) override;

    // win.ini, a line per section and per key in their order; for
    // comparing whole machines.
    std::vector<std::string> WinIniListing() const;

private:
    std::vector<ProfileSection> Load(std::string_view path);

    MemoryFileSystem& files_;
    std::vector<ProfileSection> winIni_;
    std::uint32_t winIniError_ = 0;
};

// The value of `key` in `section` of parsed profile text, as the system's
// look-up returns it; no value when missing.
std::optional<std::string> LookUp(const std::vector<ProfileSection>& sections, std::string_view section,
                                  std::string_view key);

}  // namespace kl::test
