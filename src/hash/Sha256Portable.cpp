// The blocks of SHA-256 in plain C++, as the standard writes them.
#include <bit>

#include "hash/Sha256Blocks.h"

namespace kl::hash {
namespace {

// Reads a 32-bit word whose first byte is the most significant.
std::uint32_t BigEndianAt(const std::byte* bytes) {
    return (std::to_integer<std::uint32_t>(bytes[0]) << 24) | (std::to_integer<std::uint32_t>(bytes[1]) << 16) |
           (std::to_integer<std::uint32_t>(bytes[2]) << 8) | std::to_integer<std::uint32_t>(bytes[3]);
}

void Block(std::uint32_t* state, const std::byte* block) {
    std::array<std::uint32_t, 64> w;
    for (int i = 0; i < 16; ++i) w[i] = BigEndianAt(block + 4 * i);
    // Expands the 16 block words into 64: each later word mixes the words 16, 15, 7 and 2 places
    // back.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    // Runs 64 rounds on working copies of the state, each using one round constant and one
    // schedule word; the results are added back into the state after the last round.
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                                 kRoundConstants[i] + w[i];
        const std::uint32_t t2 =
            (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
    }
    state[0] += a, state[1] += b, state[2] += c, state[3] += d;
    state[4] += e, state[5] += f, state[6] += g, state[7] += h;
}

}  // namespace

// Blocks lie back to back, 64 bytes apart; a count of 0 leaves the state untouched.
void PortableBlocks(std::uint32_t* state, const std::byte* blocks, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) Block(state, blocks + 64 * i);
}

}  // namespace kl::hash
