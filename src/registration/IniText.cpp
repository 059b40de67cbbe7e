/*
 * Splits the text into lines once, then answers lookups and edits by scanning them. FindSection
 * gives the first matching header and the lines up to the next header, FindKey searches inside
 * that range, and Write replaces, inserts or appends lines before Text joins them again.
 */
#include "registration/IniText.h"

#include "text/CaseFold.h"

namespace kl::registration {
namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // A line of blanks trims to empty, which Write later takes as a blank line.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a section line "[name]"; no value for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (!trimmed.starts_with('[')) return std::nullopt;
    const std::size_t close = trimmed.find(']');
    // Without a closing bracket the rest of the line is the name, so "[Send" names Send.
    return Trim(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a line "key=value"; no value for a line without "=".
std::optional<std::string_view> KeyName(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    // Only the text before the first "=" is the key, so a value may itself hold "=".
    return Trim(line.substr(0, equals));
}

}  // namespace

IniText::IniText(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines_.emplace_back(line);
        // Text ending in LF adds no empty last line, as the loop stops once nothing is left;
        // "a\n\n" gives "a" and "".
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

std::optional<IniText::Range> IniText::FindSection(std::string_view section) const {
    for (std::size_t header = 0; header < lines_.size(); ++header) {
        const auto name = SectionName(lines_[header]);
        // Only the first matching header counts; a later section of the same name is never
        // searched or written.
        if (!name || !text::TextEqual(*name, section)) continue;
        // The section runs up to the next header line or the end of the text, so comments and
        // blank lines before that header belong to it.
        std::size_t end = header + 1;
        while (end < lines_.size() && !SectionName(lines_[end])) ++end;
        return Range{header, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t line = range.header + 1; line < range.end; ++line) {
        const auto name = KeyName(lines_[line]);
        if (name && text::TextEqual(*name, key)) return line;
    }
    return std::nullopt;
}

bool IniText::HasKey(std::string_view section, std::string_view key) const {
    const auto range = FindSection(section);
    return range && FindKey(*range, key);
}

void IniText::Write(std::string_view section, std::string_view key, std::string_view value) {
    const std::string entry = std::string(key).append("=").append(value);
    const auto range = FindSection(section);
    if (!range) {
        // A blank line goes before the new section only when the last line has text; an empty text
        // starts with the header.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back(std::string("[").append(section).append("]"));
        lines_.push_back(entry);
        return;
    }
    if (const auto line = FindKey(*range, key)) {
        // The whole line is replaced, so blanks around the old key and its letter case give way to
        // the key as passed.
        lines_[*line] = entry;
        return;
    }
    // After the section's last line that is not blank, so that the blank
    // lines before the next section stay there.
    std::size_t last = range->end;
    while (last > range->header + 1 && Trim(lines_[last - 1]).empty()) --last;
    // With lines "[A]", "x=1", "", "[B]", the range is 0 to 3 and last steps back to 2, so the new
    // key lands before the blank line.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last), entry);
}

std::string IniText::Text() const {
    std::string text;
    // Every line, the last too, gets CR LF, so a text read without a final line end gains one.
    for (const std::string& line : lines_) text.append(line).append("\r\n");
    return text;
}

}  // namespace kl::registration
