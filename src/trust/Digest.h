// SHA-256 digests as the manifest writes them, and of whole files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::trust {

// 64 lower-case hex digits.
std::string HexOf(const platform::Sha256Digest& digest);
// The digest of 64 hex digits of either case; no value for anything else.
std::optional<platform::Sha256Digest> DigestOfHex(std::string_view hex);

// A file's size and digest, read once through the system's hashing.
struct FileDigest {
    std::uint64_t size = 0;
    platform::Sha256Digest digest{};
};
// Throws platform::SystemError when the file cannot be read.
FileDigest DigestOfFile(platform::FileSystem& files, platform::System& system, std::string_view path);

}  // namespace kl::trust
