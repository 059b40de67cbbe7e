// win.ini as a run would leave it, changing nothing: a section the run
// writes or deletes in is read from the machine once and kept here from
// then on, each change named in the plan. Other profile files are read from
// the machine: a run writes them as files, and reads none it wrote.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "preview/Plan.h"

namespace kl::preview {

class PreviewProfiles : public platform::Profiles {
public:
    PreviewProfiles(platform::Profiles& inner, Plan& plan) : inner_(inner), plan_(plan) {}

    // Reads.
    std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view fallback) override {
        return inner_.ReadString(path, section, key, fallback);
    }
    std::vector<platform::ProfileEntry> ReadSection(std::string_view path, std::string_view section) override {
        return inner_.ReadSection(path, section);
    }
    std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) override;
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view section) override;

    // Changes.
    std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) override;
    std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) override;
    std::uint32_t DeleteEmptyWinIniSection(std::string_view section) override;
    std::uint32_t DeleteWinIniSection(std::string_view section) override;

private:
    using Section = std::optional<std::vector<platform::ProfileEntry>>;  // none: not there
    // The section as the run would leave it, read from the machine the
    // first time.
    Section& Kept(std::string_view section);

    platform::Profiles& inner_;
    Plan& plan_;
    std::map<std::string, Section> sections_;  // by lower-case name
};

}  // namespace kl::preview
