// SHA-256, the program's own: the digests of the medium's manifest are
// checked with it as the files are copied. It computes its blocks with the
// processor's SHA instructions where the processor has them, many times
// faster than the plain C++ it uses elsewhere; the digests are the same.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Platform.h"

namespace kl::hash {

// How the blocks of a hash are computed.
enum class Sha256Way {
    Portable,         // plain C++, on any processor
    ShaInstructions,  // the processor's SHA extensions of x86
};

// Whether this processor has the SHA instructions, with the SSSE3 and
// SSE4.1 instructions that go with them; asked of the processor once.
bool ProcessorHasShaInstructions();

class Sha256 final : public platform::Sha256 {
public:
    // The fastest way this processor has.
    Sha256();
    // A given way; ShaInstructions only where the processor has them.
    explicit Sha256(Sha256Way way);

    // Never fails.
    void Add(std::span<const std::byte> bytes) override;
    platform::Sha256Digest Finish() override;

    // Computes `count` blocks of 64 bytes into the state.
    using Blocks = void (*)(std::uint32_t* state, const std::byte* blocks, std::size_t count);

private:
    Blocks blocks_;
    std::array<std::uint32_t, 8> state_;
    std::array<std::byte, 64> pending_{};  // the start of a block not yet complete
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;  // bytes added
};

}  // namespace kl::hash
