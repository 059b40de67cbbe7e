/*
 * Keeps the running SHA-256 state and feeds it through a block function picked once at
 * construction, portable or SHA-instruction. Add buffers bytes into 64-byte blocks and hashes
 * whole blocks straight from the caller's span; Finish pads the tail and writes the state out
 * big-endian.
 */
#include "hash/Sha256.h"

#include <algorithm>

#include "hash/Sha256Blocks.h"

namespace kl::hash {
namespace {

constexpr std::array<std::uint32_t, 8> kStart = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr std::size_t kBlock = 64;

Sha256::Blocks BlocksOf(Sha256Way way) {
    return way == Sha256Way::ShaInstructions ? ShaInstructionBlocks : PortableBlocks;
}

}  // namespace

Sha256::Sha256() : Sha256(ProcessorHasShaInstructions() ? Sha256Way::ShaInstructions : Sha256Way::Portable) {}

Sha256::Sha256(Sha256Way way) : blocks_(BlocksOf(way)), state_(kStart) {}

void Sha256::Add(std::span<const std::byte> bytes) {
    length_ += bytes.size();
    // Tops up a partial block first. For example, with 60 bytes pending and 10 added, 4 complete
    // the block, it is hashed, and the other 6 become the new pending bytes.
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(bytes.size(), kBlock - pendingSize_);
        std::copy_n(bytes.begin(), taken, pending_.begin() + pendingSize_);
        pendingSize_ += taken;
        bytes = bytes.subspan(taken);
        if (pendingSize_ < kBlock) return;
        blocks_(state_.data(), pending_.data(), 1);
        pendingSize_ = 0;
    }
    // Whole blocks straight from the caller's bytes.
    const std::size_t whole = bytes.size() / kBlock;
    if (whole > 0) blocks_(state_.data(), bytes.data(), whole);
    bytes = bytes.subspan(whole * kBlock);
    std::copy(bytes.begin(), bytes.end(), pending_.begin());
    pendingSize_ = bytes.size();
}

platform::Sha256Digest Sha256::Finish() {
    // The bytes end with a 1 bit, zeros and their length in bits, big-endian,
    // in one block or two.
    std::array<std::byte, 2 * kBlock> last{};
    std::copy_n(pending_.begin(), pendingSize_, last.begin());
    last[pendingSize_] = std::byte{0x80};
    // The length takes the block's last 8 bytes, so the 0x80 marker must land before them: 55
    // pending bytes fit in one block, 56 need two.
    const std::size_t size = pendingSize_ < kBlock - 8 ? kBlock : 2 * kBlock;
    const std::uint64_t bits = length_ * 8;
    for (std::size_t i = 0; i < 8; ++i) last[size - 1 - i] = static_cast<std::byte>(bits >> (8 * i));
    blocks_(state_.data(), last.data(), size / kBlock);

    platform::Sha256Digest digest;
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
    return digest;
}

}  // namespace kl::hash
