/*
 * Converts SHA-256 digests to and from hex text, and hashes whole files through the platform's
 * hashing in pieces of 1 MiB while counting their bytes.
 */
#include "trust/Digest.h"

#include <array>
#include <vector>

namespace kl::trust {
namespace {

constexpr std::size_t kPiece = 1u << 20;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string HexOf(const platform::Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // The high nibble comes first, so byte 0x3A becomes "3a".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

std::optional<platform::Sha256Digest> DigestOfHex(std::string_view hex) {
    platform::Sha256Digest digest{};
    // The length is checked first, so 63 or 65 characters fail without parsing. Any non-hex
    // character, including a sign or a blank, also fails.
    if (hex.size() != digest.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        digest[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return digest;
}

FileDigest DigestOfFile(platform::FileSystem& files, platform::System& system, std::string_view path) {
    const std::unique_ptr<platform::InputFile> file = files.OpenRead(path);
    const std::unique_ptr<platform::Sha256> hash = system.StartSha256();
    std::vector<std::byte> buffer(kPiece);
    FileDigest result;
    // Reading stops when a read returns 0. The size counts only the bytes actually hashed, so size
    // and digest describe the same read.
    while (const std::size_t got = file->Read(buffer)) {
        hash->Add(std::span(buffer).first(got));
        result.size += got;
    }
    result.digest = hash->Finish();
    return result;
}

}  // namespace kl::trust
