// Reading a text of unknown length from a call that fills a caller's buffer:
// the buffer grows until the text comes back whole.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace kl::win32 {

// Calls `fill(buffer, capacity)`, which returns the call's count of
// characters, and asks `fits(count, capacity)` whether the text came back
// whole; if not, the buffer grows (to at least the count plus one, which
// serves the calls that answer with the size they need) and the call is
// made again. The result holds the first `count` characters.
template <class Fill, class Fits>
std::wstring GrowUntilFits(std::uint32_t capacity, Fill fill, Fits fits) {
    // A bound for a call that never says the text fits: 64 Mi characters.
    constexpr std::uint32_t kLimit = 1u << 26;
    std::wstring buffer;
    for (;;) {
        buffer.assign(capacity, L'\0');
        const std::uint32_t count = fill(buffer.data(), capacity);
        if (fits(count, capacity) || capacity >= kLimit) {
            buffer.resize(std::min(count, capacity));
            return buffer;
        }
        capacity = std::max(capacity * 2, count + 1);
    }
}

}  // namespace kl::win32
