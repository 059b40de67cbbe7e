// A settings file held in memory as its lines, so that changing a few keys
// keeps every other line as it was: foreign sections and keys, comments,
// blank lines and lines the reader does not understand. Names match the
// way the system's profile functions match them: blanks around them
// ignored, without regard to letter case, the first section and the first
// key of a name counting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kl::registration {

class IniText {
public:
    // `text` with lines ended by CR LF or LF alone; 8-bit or UTF-8 alike,
    // as the names looked for are plain ASCII.
    explicit IniText(std::string_view text);

    bool HasKey(std::string_view section, std::string_view key) const;
    // Replaces the key's value, or adds the key at the end of its section,
    // or the section with the key at the end of the text.
    void Write(std::string_view section, std::string_view key, std::string_view value);
    // Every line ended by CR LF.
    std::string Text() const;

private:
    struct Range {
        std::size_t header;  // the section's own line
        std::size_t end;     // one past its last line
    };
    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<std::string> lines_;
};

}  // namespace kl::registration
