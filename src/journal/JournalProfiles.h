// win.ini, with every change recorded in the journal first: the earlier
// value of each key set or deleted (or that there was none), and the
// sections a write created. Profile files other than win.ini are only read.
#pragma once

#include "journal/Journal.h"

namespace kl::journal {

class JournalProfiles : public platform::Profiles {
public:
    JournalProfiles(platform::Profiles& inner, Journal& journal) : inner_(inner), journal_(journal) {}

    std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) override;
    std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) override;
    std::uint32_t DeleteWinIniSection(std::string_view section) override;
    std::uint32_t DeleteEmptyWinIniSection(std::string_view section) override;

    std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) override {
        return inner_.ReadString(path, section, key, fallback);
    }
    std::vector<platform::ProfileEntry> ReadSection(std::string_view path, std::string_view section) override {
        return inner_.ReadSection(path, section);
    }
    std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) override {
        return inner_.ReadWinIni(section, key, fallback);
    }
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view section) override {
        return inner_.ReadWinIniSection(section);
    }

private:
    // The key's value, or no value when win.ini lacks it.
    std::optional<std::string> Earlier(std::string_view section, std::string_view key);

    platform::Profiles& inner_;
    Journal& journal_;
};

}  // namespace kl::journal
