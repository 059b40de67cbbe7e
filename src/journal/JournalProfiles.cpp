/*
 * Wraps each win.ini change with a read of what stood there before it, and journals that earlier
 * state only after the inner write or delete reports no error; reads pass through unchanged.
 */
#include "journal/JournalProfiles.h"

#include <string>

namespace kl::journal {

// A missing key reads as the fallback; a key that reads as either of two
// different fallbacks is there.
std::optional<std::string> JournalProfiles::Earlier(std::string_view section, std::string_view key) {
    // Two reads with different fallbacks: only when both come back as their own fallback is the
    // key absent, so a stored value equal to one fallback is still reported.
    std::string value = inner_.ReadWinIni(section, key, "\x01");
    if (value == "\x01" && inner_.ReadWinIni(section, key, "\x02") == "\x02") return std::nullopt;
    return value;
}

std::uint32_t JournalProfiles::WriteWinIni(std::string_view section, std::string_view key, std::string_view value) {
    // Read before the write, since the write itself creates a missing section.
    const bool sectionThere = inner_.ReadWinIniSection(section).has_value();
    const std::optional<std::string> before = Earlier(section, key);
    const std::uint32_t error = inner_.WriteWinIni(section, key, value);
    if (error) return error;
    if (!sectionThere) journal_.WinIniSectionCreated(std::string(section));
    journal_.WinIniValueChanged(std::string(section), std::string(key), before);
    return 0;
}

std::uint32_t JournalProfiles::DeleteWinIni(std::string_view section, std::string_view key) {
    const std::optional<std::string> before = Earlier(section, key);
    const std::uint32_t error = inner_.DeleteWinIni(section, key);
    // An absent key leaves nothing to restore, so only an existing one is journaled.
    if (!error && before) journal_.WinIniValueChanged(std::string(section), std::string(key), before);
    return error;
}

std::uint32_t JournalProfiles::DeleteWinIniSection(std::string_view section) {
    auto entries = inner_.ReadWinIniSection(section);
    const std::uint32_t error = inner_.DeleteWinIniSection(section);
    if (!error && entries) journal_.WinIniSectionRemoved(std::string(section), std::move(*entries));
    return error;
}

std::uint32_t JournalProfiles::DeleteEmptyWinIniSection(std::string_view section) {
    const auto entries = inner_.ReadWinIniSection(section);
    const std::uint32_t error = inner_.DeleteEmptyWinIniSection(section);
    // Recorded only for a section that existed with no entries, so the journal restores it empty.
    if (!error && entries && entries->empty()) journal_.WinIniSectionRemoved(std::string(section), {});
    return error;
}

}  // namespace kl::journal
