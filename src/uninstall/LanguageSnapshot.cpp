/*
 * Wraps a Profiles object so that four sections of one language file are read once, at
 * construction. Later reads of that file are answered from memory, while reads of any other file
 * and all win.ini calls go to the wrapped object.
 */
#include "uninstall/LanguageSnapshot.h"

#include "lang/Language.h"
#include "text/CaseFold.h"
#include "uninstall/Places.h"

namespace kl::uninstall {
namespace {

// The value as the system's profile reading gives it: blanks around it
// and one pair of enclosing quotes removed.
std::string Cleaned(std::string_view value) {
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // Only quotes at both ends are removed, after the blanks: ' "a b" ' becomes a b, while "a
    // keeps its quote.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

LanguageSnapshot::LanguageSnapshot(platform::Profiles& profiles, std::string path)
    : profiles_(profiles), path_(std::move(path)) {
    for (const int section : {lang::COMMON, lang::KORALINK, lang::SETUP, lang::UNINSTALL}) {
        const std::string_view name = lang::SectionName(section);
        // The map keys are lowercased section names, so later lookups ignore letter case.
        sections_[text::ToLower(name)] = profiles_.ReadSection(path_, name);
    }
}

std::string LanguageSnapshot::ReadString(std::string_view path, std::string_view section, std::string_view key,
                                         std::string_view fallback) {
    // Paths are compared with SamePath, so the snapshot serves the file under any spelling that
    // SamePath treats as equal.
    if (!SamePath(path, path_)) return profiles_.ReadString(path, section, key, fallback);
    const auto found = sections_.find(text::ToLower(section));
    // A section outside the four read at construction yields the fallback, even when the file
    // holds it.
    if (found == sections_.end()) return std::string(fallback);
    for (const platform::ProfileEntry& entry : found->second)
        if (text::TextEqual(Cleaned(entry.key), key)) return Cleaned(entry.value);
    return std::string(fallback);
}

std::vector<platform::ProfileEntry> LanguageSnapshot::ReadSection(std::string_view path, std::string_view section) {
    if (!SamePath(path, path_)) return profiles_.ReadSection(path, section);
    const auto found = sections_.find(text::ToLower(section));
    // The entries are returned as they were read, without Cleaned applied.
    return found == sections_.end() ? std::vector<platform::ProfileEntry>{} : found->second;
}

std::string LanguageSnapshot::ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) {
    return profiles_.ReadWinIni(section, key, fallback);
}

std::uint32_t LanguageSnapshot::WriteWinIni(std::string_view section, std::string_view key, std::string_view value) {
    return profiles_.WriteWinIni(section, key, value);
}

std::uint32_t LanguageSnapshot::DeleteWinIni(std::string_view section, std::string_view key) {
    return profiles_.DeleteWinIni(section, key);
}

std::uint32_t LanguageSnapshot::DeleteEmptyWinIniSection(std::string_view section) {
    return profiles_.DeleteEmptyWinIniSection(section);
}

std::optional<std::vector<platform::ProfileEntry>> LanguageSnapshot::ReadWinIniSection(std::string_view section) {
    return profiles_.ReadWinIniSection(section);
}

std::uint32_t LanguageSnapshot::DeleteWinIniSection(std::string_view section) {
    return profiles_.DeleteWinIniSection(section);
}

}  // namespace kl::uninstall
