// The kinds of field the product's fixed-size records are made of.
//
// Every field is an array of bytes (alignment 1), so a record built from
// them has no padding: its size is the sum of its fields and its offsets are
// the ones the file format gives. Numbers are little-endian whatever the
// machine; texts are 8-bit bytes in the user's code page, copied as bytes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kl::migration {

// An unsigned little-endian number of N bytes.
template <std::size_t N>
struct LeNumber {
    std::array<std::uint8_t, N> bytes;

    std::uint32_t Get() const {
        std::uint32_t value = 0;
        for (std::size_t i = N; i-- > 0;) value = (value << 8) | bytes[i];
        return value;
    }
    void Set(std::uint32_t value) {
        for (std::size_t i = 0; i < N; ++i, value >>= 8) bytes[i] = static_cast<std::uint8_t>(value);
    }
};
using Le16 = LeNumber<2>;
using Le32 = LeNumber<4>;

// Bytes the records carry without any meaning of their own.
template <std::size_t W>
struct Bytes {
    std::array<std::uint8_t, W> bytes;
};

// A zero-terminated text in a field of W bytes: at most W - 1 characters.
template <std::size_t W>
struct ZText {
    static constexpr std::size_t kCapacity = W - 1;
    std::array<std::uint8_t, W> bytes;

    // The characters before the terminating zero, never more than the
    // capacity, even when the field holds no zero at all.
    std::size_t Length() const {
        const void* end = std::memchr(bytes.data(), 0, kCapacity);
        return end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - bytes.data()) : kCapacity;
    }
    bool Empty() const { return bytes[0] == 0; }
};

// A length-prefixed text in a field of W bytes: a length byte, then at most
// W - 1 characters.
template <std::size_t W>
struct PText {
    static constexpr std::size_t kCapacity = W - 1;
    std::array<std::uint8_t, W> bytes;

    // The length byte, cut to what the field can hold: a damaged length
    // never reaches past the field.
    std::size_t Length() const { return std::min<std::size_t>(bytes[0], kCapacity); }

    // Sets the text, cut to the capacity. Characters beyond it are left as
    // they were, so this is meant for a zero-filled field.
    void Assign(std::string_view text) {
        const std::size_t n = std::min(text.size(), kCapacity);
        bytes[0] = static_cast<std::uint8_t>(n);
        std::copy_n(text.begin(), n, bytes.begin() + 1);
    }
};

// Copies a zero-terminated text into a zero-filled field at least as wide:
// the characters up to the old terminator (at most the old capacity), then
// a terminating zero.
template <std::size_t From, std::size_t To>
void CopyText(const ZText<From>& from, ZText<To>& to) {
    static_assert(To >= From, "a zero-terminated text never moves to a narrower field");
    std::copy_n(from.bytes.begin(), from.Length(), to.bytes.begin());
    to.bytes[from.Length()] = 0;
}

// Copies a length-prefixed text into a zero-filled field at least as wide:
// at most the characters the old field holds; the new length byte counts
// what was copied.
template <std::size_t From, std::size_t To>
void CopyText(const PText<From>& from, PText<To>& to) {
    static_assert(To >= From, "a length-prefixed text never moves to a narrower field");
    const std::size_t n = from.Length();
    to.bytes[0] = static_cast<std::uint8_t>(n);
    std::copy_n(from.bytes.begin() + 1, n, to.bytes.begin() + 1);
}

}  // namespace kl::migration
