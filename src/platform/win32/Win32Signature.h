// Detached PKCS#7 signatures checked by the system's crypto API (crypt32).
#pragma once

#include <cstddef>
#include <span>

namespace kl::win32 {

// CryptVerifyDetachedMessageSignature: whether `signature` (DER) signs
// `content` with the key of the signer's certificate that it carries. The
// certificate's chain and trust are not asked.
bool SignatureHolds(std::span<const std::byte> content, std::span<const std::byte> signature);

}  // namespace kl::win32
