/*
 * Keeps each win.ini section the run touches in sections_, by lower-cased name. Reads of a section
 * never touched go straight to the machine. Any write or delete first pulls the whole section in
 * through Kept, then edits the copy and names the change in the plan. A kept section of none
 * stands for one that is absent or deleted.
 */
#include "preview/PreviewProfiles.h"

#include <algorithm>

#include "text/CaseFold.h"

namespace kl::preview {
namespace {

// Compares keys ignoring case; only the first match is changed or erased.
auto EntryOf(std::vector<platform::ProfileEntry>& entries, std::string_view key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const platform::ProfileEntry& entry) { return text::TextEqual(entry.key, key); });
}

}  // namespace

PreviewProfiles::Section& PreviewProfiles::Kept(std::string_view section) {
    const std::string folded = text::ToLower(section);
    const auto kept = sections_.find(folded);
    if (kept != sections_.end()) return kept->second;
    // A section the machine lacks is kept as none, so later reads see it absent until a write
    // makes it.
    return sections_[folded] = inner_.ReadWinIniSection(section);
}

std::string PreviewProfiles::ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) {
    // The count check keeps plain reads from filling sections_.
    if (!sections_.count(text::ToLower(section))) return inner_.ReadWinIni(section, key, fallback);
    Section& kept = Kept(section);
    if (!kept) return std::string(fallback);
    const auto entry = EntryOf(*kept, key);
    return entry == kept->end() ? std::string(fallback) : entry->value;
}

std::optional<std::vector<platform::ProfileEntry>> PreviewProfiles::ReadWinIniSection(std::string_view section) {
    if (!sections_.count(text::ToLower(section))) return inner_.ReadWinIniSection(section);
    return Kept(section);
}

std::uint32_t PreviewProfiles::WriteWinIni(std::string_view section, std::string_view key, std::string_view value) {
    Section& kept = Kept(section);
    // Writing into an absent or deleted section makes it again, empty, before the key goes in.
    if (!kept) kept.emplace();
    if (const auto entry = EntryOf(*kept, key); entry != kept->end())
        entry->value = std::string(value);
    else
        kept->push_back({std::string(key), std::string(value)});
    plan_.WinIni(section, key, value);
    return 0;
}

std::uint32_t PreviewProfiles::DeleteWinIni(std::string_view section, std::string_view key) {
    Section& kept = Kept(section);
    // A delete that finds nothing names nothing in the plan; every path answers 0.
    if (!kept) return 0;
    const auto entry = EntryOf(*kept, key);
    if (entry == kept->end()) return 0;
    kept->erase(entry);
    plan_.DeleteWinIni(section, key);
    return 0;
}

std::uint32_t PreviewProfiles::DeleteEmptyWinIniSection(std::string_view section) {
    Section& kept = Kept(section);
    if (!kept || !kept->empty()) return 0;
    kept.reset();
    plan_.DeleteWinIniSection(section);
    return 0;
}

std::uint32_t PreviewProfiles::DeleteWinIniSection(std::string_view section) {
    Section& kept = Kept(section);
    if (!kept) return 0;
    kept.reset();
    plan_.DeleteWinIniSection(section);
    return 0;
}

}  // namespace kl::preview
