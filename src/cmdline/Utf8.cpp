/*
 * Walks UTF-8 one sequence at a time to count UTF-16 units, validate text and make it fit for
 * messages. SequenceAt is the single judge of what a well-formed sequence is; the public functions
 * differ only in what they do with a byte that starts none: count it, reject the text, or show it
 * as "?".
 */
#include "cmdline/Utf8.h"

namespace kl::cmdline {
namespace {

// The size of the sequence that starts at `at`; 0 when none starts there.
// Overlong forms and surrogates count as no sequence, as the system's
// conversion refuses them.
std::size_t SequenceAt(std::string_view text, std::size_t at) {
    // Callers only pass at < text.size(), so the lead byte exists.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    // Leads 0xC0, 0xC1 and 0xF5 to 0xFF give size 0, as they can only start overlong or
    // out-of-range forms.
    const std::size_t size = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    // A sequence cut off by the end of the text counts as none.
    if (size == 0 || at + size > text.size()) return 0;
    for (std::size_t k = 1; k < size; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    // Size is at least 2 here and the continuation bytes were checked, so text[at + 1] is inside
    // the text.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // beyond U+10FFFF
    return size;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t size = SequenceAt(utf8, i);
        // For example "é" (2 bytes) counts 1 unit and a 4-byte character counts 2.
        units += size == 4 ? 2 : 1;  // beyond the first plane: a surrogate pair
        // A bad byte is stepped over alone, so the following bytes are examined afresh.
        i += size == 0 ? 1 : size;
    }
    return units;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = SequenceAt(text, i);
        if (size == 0) return false;
        i += size;
    }
    return true;
}

std::string Printable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Checked before each sequence, so the output can pass maxBytes by up to three bytes
        // before "..." is added, but a sequence is never split.
        if (out.size() >= maxBytes) return out + "...";
        const std::size_t size = SequenceAt(text, i);
        // DEL is replaced too, as are bytes that start no sequence; only one byte is consumed per
        // "?".
        if (size == 0 || static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, size));
            i += size;
        }
    }
    return out;
}

// Quoting shows leading or trailing blanks and an empty value as "".
std::string ShownValue(std::string_view value) {
    std::string shown = "\"";
    shown.append(Printable(value, kShownBytes)).append("\"");
    return shown;
}

}  // namespace kl::cmdline
