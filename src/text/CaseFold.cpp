#include "text/CaseFold.h"

namespace kl::text {

std::string ToLower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto& b0 = reinterpret_cast<unsigned char&>(out[i]);
        if (b0 >= 'A' && b0 <= 'Z') {
            b0 += 0x20;
        } else if (b0 == 0xD0 && i + 1 < out.size()) {
            // Capital Cyrillic letters: U+0400..U+042F, all led by 0xD0.
            auto& b1 = reinterpret_cast<unsigned char&>(out[++i]);
            if (b1 >= 0x90 && b1 <= 0x9F) {
                b1 += 0x20;  // А..П -> а..п
            } else if (b1 >= 0xA0 && b1 <= 0xAF) {
                b0 = 0xD1;  // Р..Я -> р..я
                b1 -= 0x20;
            } else if (b1 >= 0x80 && b1 <= 0x8F) {
                b0 = 0xD1;  // Ѐ..Џ -> ѐ..џ
                b1 += 0x10;
            }
        }
    }
    return out;
}

bool TextEqual(std::string_view a, std::string_view b) { return a.size() == b.size() && ToLower(a) == ToLower(b); }

// UTF-8 byte order is code-point order, so the folded texts compare directly.
bool TextLess(std::string_view a, std::string_view b) { return ToLower(a) < ToLower(b); }

}  // namespace kl::text
