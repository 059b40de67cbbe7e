// SHA-256 in plain C++, the in-memory machine's hashing: what the real
// machine asks of the system (CNG), computed here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Platform.h"

namespace kl::test {

class PortableSha256 : public platform::Sha256 {
public:
    PortableSha256();
    void Add(std::span<const std::byte> bytes) override;
    platform::Sha256Digest Finish() override;

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;  // bytes added
};

// The digest of a text's bytes, at once.
platform::Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace kl::test
