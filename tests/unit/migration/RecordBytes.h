// Records of the product's data files written byte by byte at the offsets
// the file formats give, independently of the converters' own layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kl::test {

class RecordBytes {
public:
    explicit RecordBytes(std::size_t size) : bytes_(size, '\0') {}

    RecordBytes& U8(std::size_t at, std::uint8_t value) {
        bytes_.at(at) = static_cast<char>(value);
        return *this;
    }
    RecordBytes& U16(std::size_t at, std::uint16_t value) { return U8(at, value & 0xFF).U8(at + 1, value >> 8); }
    RecordBytes& U32(std::size_t at, std::uint32_t value) {
        return U16(at, static_cast<std::uint16_t>(value & 0xFFFF)).U16(at + 2, static_cast<std::uint16_t>(value >> 16));
    }
    // Raw bytes, no terminator and no length.
    RecordBytes& Raw(std::size_t at, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) bytes_.at(at + i) = text[i];
        return *this;
    }
    // A zero-terminated text (the record starts zero-filled).
    RecordBytes& Z(std::size_t at, std::string_view text) { return Raw(at, text); }
    // A length byte, then the characters.
    RecordBytes& P(std::size_t at, std::string_view text) {
        return U8(at, static_cast<std::uint8_t>(text.size())).Raw(at + 1, text);
    }

    const std::string& Str() const { return bytes_; }
    operator const std::string&() const { return bytes_; }

private:
    std::string bytes_;
};

// The offset of the first byte where two files differ, for failure messages.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    if (at == expected.size() && at == actual.size()) return "none";
    return "offset " + std::to_string(at) + " (sizes " + std::to_string(expected.size()) + " and " +
           std::to_string(actual.size()) + ")";
}

}  // namespace kl::test
