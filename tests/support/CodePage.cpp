/*
 * Converts between code page 1251 bytes and UTF-8 without the operating system. Decoding maps each
 * byte to a code point: bytes below 0x80 map to themselves, 0xC0..0xFF map arithmetically and the
 * rest go through the table. Encoding uses the reverse of the same rules, so both directions
 * always agree.
 */
#include "CodePage.h"

#include <array>
#include <cstdint>

namespace kl::test {
namespace {

// Code points of the bytes 0x80..0xBF of code page 1251 (0 where unused);
// 0xC0..0xFF are А..я, U+0410..U+044F.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t CodePoint(unsigned char b) {
    // For example, byte 0xC5 gives 0x0410 + 5 = U+0415. Table slots holding 0 become '?'.
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x0410 + (b - 0xC0);
    return kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
}

// Writes at most three bytes, which is enough because CodePoint never returns a value above
// U+FFFF. For example, U+0415 gives 0xC0|0x10 = 0xD0, then 0x80|0x15 = 0x95.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The table is searched linearly. Its zero entry can never match, because 0 is returned earlier as
// ASCII. Any code point not found becomes '?'.
char ByteOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string FromAnsi(std::string_view ansi) {
    std::string out;
    // Each input byte becomes at most two UTF-8 bytes, because table values outside ASCII are all
    // below U+0800 except a few three-byte ones, so doubling is only a reservation hint.
    out.reserve(ansi.size() * 2);
    for (char b : ansi) AppendUtf8(out, CodePoint(static_cast<unsigned char>(b)));
    return out;
}

std::string ToAnsi(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t c = b0;
        std::size_t len = 1;
        if (b0 >= 0xF0)
            len = 4, c = b0 & 0x07;
        else if (b0 >= 0xE0)
            len = 3, c = b0 & 0x0F;
        else if (b0 >= 0xC0)
            len = 2, c = b0 & 0x1F;
        // A sequence cut off by the end of the input becomes one '?' and moves on by a single
        // byte. Four-byte sequences decode to code points above U+FFFF, and ByteOf turns those
        // into '?'.
        if (i + len > utf8.size()) len = 1, c = U'?';
        for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += ByteOf(c);
        i += len;
    }
    return out;
}

}  // namespace kl::test
