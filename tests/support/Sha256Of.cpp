/*
 * Hashes a text's bytes with hash::Sha256, in one Add and one Finish.
 */
#include "Sha256Of.h"

#include <span>

#include "hash/Sha256.h"

namespace kl::test {

platform::Sha256Digest Sha256Of(std::string_view bytes) {
    hash::Sha256 hash;
    hash.Add(std::as_bytes(std::span(bytes.data(), bytes.size())));
    return hash.Finish();
}

}  // namespace kl::test
