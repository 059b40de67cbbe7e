/*
 * Reads profile text line by line into sections of key and value entries, noting for each entry
 * whether it had an "=". Writes sections back as CRLF text, with Trim and StripQuotes shaping keys
 * and values.
 */
#include "ProfileText.h"

namespace kl::test {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<ProfileSection> ParseProfile(std::string_view text) {
    std::vector<ProfileSection> sections;
    // Entries before the first section header belong to a nameless section
    // that no look-up can reach.
    sections.push_back({});
    while (!text.empty()) {
        // CR and LF each end a line, so a CRLF pair leaves an empty line, which is skipped.
        const auto end = text.find_first_of("\r\n");
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        if (line.front() == '[') {
            // The last "]" closes the header: "[ Setup ]" gives "Setup", and any text after "]" is
            // dropped. "[Setup" with no "]" falls through and becomes an entry.
            const auto close = line.find_last_of(']');
            if (close != std::string_view::npos) {
                sections.push_back({std::string(Trim(line.substr(1, close - 1))), {}, {}});
                continue;
            }
        }
        const auto eq = line.find('=');
        // Lines without "=", comment lines such as "; note" among them, become entries with an
        // empty value.
        if (eq == std::string_view::npos) {
            sections.back().entries.push_back({std::string(line), {}});
            sections.back().hasValue.push_back(false);
        } else {
            sections.back().entries.push_back(
                {std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))});
            sections.back().hasValue.push_back(true);
        }
    }
    return sections;
}

std::string StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return std::string(value.substr(1, value.size() - 2));
    return std::string(value);
}

std::string WriteProfile(const std::vector<ProfileSection>& sections) {
    std::string out;
    for (const auto& section : sections) {
        // Only a section that is both nameless and empty is left out; a nameless section with
        // entries is written under "[]".
        if (section.name.empty() && section.entries.empty()) continue;
        out += "[" + section.name + "]\r\n";
        for (const auto& e : section.entries) out += e.key + "=" + e.value + "\r\n";
    }
    return out;
}

}  // namespace kl::test
