/*
 * Answers profile reads by parsing the named file from the in-memory file system on every call,
 * and keeps win.ini as an in-memory list of sections. File bytes are turned from the code page
 * back to text and parsed into sections, the first of them a nameless one for lines before any
 * header. Sections and keys are matched without regard to case. Win.ini reads put a nameless
 * section in front so the same LookUp serves both. Writes and deletions first check the error set
 * by FailWinIniWrites and change nothing while one is set.
 */
#include "MemoryProfiles.h"

#include "CodePage.h"
#include "text/CaseFold.h"

namespace kl::test {
namespace {

// The first section of a name wins; later ones of the same name are never searched.
const ProfileSection* FindSection(const std::vector<ProfileSection>& sections, std::string_view name) {
    // The nameless section before the first header is never found.
    for (std::size_t i = 1; i < sections.size(); ++i)
        if (text::TextEqual(sections[i].name, name)) return &sections[i];
    return nullptr;
}

}  // namespace

std::optional<std::string> LookUp(const std::vector<ProfileSection>& sections, std::string_view section,
                                  std::string_view key) {
    const ProfileSection* s = FindSection(sections, section);
    // A missing section gives no value, just as a missing key does.
    if (!s) return std::nullopt;
    // The first entry of that name decides; a line without "=" has no value.
    for (std::size_t i = 0; i < s->entries.size(); ++i)
        if (text::TextEqual(s->entries[i].key, key))
            return s->hasValue[i] ? std::optional(StripQuotes(s->entries[i].value)) : std::nullopt;
    return std::nullopt;
}

std::vector<ProfileSection> MemoryProfiles::Load(std::string_view path) {
    // A missing file reads as no sections, so every look-up falls back instead of Contents
    // throwing.
    if (!files_.FileExists(path)) return {};
    return ParseProfile(FromAnsi(files_.Contents(path)));
}

std::string MemoryProfiles::ReadString(std::string_view path, std::string_view section, std::string_view key,
                                       std::string_view fallback) {
    // Example: with fallback "none", a missing key or a key line without "=" both return "none".
    return LookUp(Load(path), section, key).value_or(std::string(fallback));
}

std::vector<platform::ProfileEntry> MemoryProfiles::ReadSection(std::string_view path, std::string_view section) {
    const auto sections = Load(path);
    const ProfileSection* s = FindSection(sections, section);
    std::vector<platform::ProfileEntry> entries;
    if (!s) return entries;
    // Comment lines are left out of a section's entries.
    for (const auto& e : s->entries)
        if (!e.key.starts_with(';')) entries.push_back(e);
    return entries;
}

void MemoryProfiles::SetWinIni(std::string_view section, std::string_view key, std::string_view value) {
    ProfileSection* s = nullptr;
    for (auto& candidate : winIni_)
        if (text::TextEqual(candidate.name, section)) s = &candidate;
    if (!s) {
        winIni_.push_back({std::string(section), {}, {}});
        s = &winIni_.back();
    }
    // Kept as the system reads the written line back: without the blanks
    // around the value.
    const std::string kept(Trim(value));
    for (auto& e : s->entries)
        if (text::TextEqual(e.key, key)) {
            e.value = kept;
            return;
        }
    // hasValue grows with entries so both stay the same length, since LookUp and DeleteWinIni
    // index them with the same i.
    s->entries.push_back({std::string(key), kept});
    s->hasValue.push_back(true);
}

std::string MemoryProfiles::ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) {
    // winIni_ holds only named sections, and FindSection skips index 0, so without this
    // placeholder the first win.ini section could never be found.
    std::vector<ProfileSection> sections{ProfileSection{}};
    sections.insert(sections.end(), winIni_.begin(), winIni_.end());
    return LookUp(sections, section, key).value_or(std::string(fallback));
}

std::uint32_t MemoryProfiles::WriteWinIni(std::string_view section, std::string_view key, std::string_view value) {
    if (winIniError_) return winIniError_;
    SetWinIni(section, key, value);
    return 0;
}

std::uint32_t MemoryProfiles::DeleteEmptyWinIniSection(std::string_view section) {
    if (winIniError_) return winIniError_;
    std::erase_if(winIni_,
                  [&](const ProfileSection& s) { return text::TextEqual(s.name, section) && s.entries.empty(); });
    return 0;
}

std::uint32_t MemoryProfiles::DeleteWinIni(std::string_view section, std::string_view key) {
    if (winIniError_) return winIniError_;
    // The section stays, as the system leaves it, even when emptied.
    for (auto& s : winIni_) {
        if (!text::TextEqual(s.name, section)) continue;
        // Only the first matching key of each such section goes, erased at the same index in both
        // vectors to keep them aligned.
        for (std::size_t i = 0; i < s.entries.size(); ++i)
            if (text::TextEqual(s.entries[i].key, key)) {
                s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
                s.hasValue.erase(s.hasValue.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
    return 0;
}

std::vector<std::string> MemoryProfiles::WinIniListing() const {
    std::vector<std::string> lines;
    for (const auto& s : winIni_) {
        lines.push_back("[" + s.name + "]");
        // Example: "Fonts" with A=1 gives "[Fonts]" then "[Fonts] A=1"; an empty section gives
        // only its header.
        for (const auto& e : s.entries) lines.push_back("[" + s.name + "] " + e.key + "=" + e.value);
    }
    return lines;
}

std::optional<std::vector<platform::ProfileEntry>> MemoryProfiles::ReadWinIniSection(std::string_view section) {
    for (const auto& s : winIni_)
        if (text::TextEqual(s.name, section)) return s.entries;
    return std::nullopt;
}

std::uint32_t MemoryProfiles::DeleteWinIniSection(std::string_view section) {
    if (winIniError_) return winIniError_;
    // Every section of that name goes, with all its keys.
    std::erase_if(winIni_, [&](const ProfileSection& s) { return text::TextEqual(s.name, section); });
    return 0;
}

}  // namespace kl::test
