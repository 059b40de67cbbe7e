// The SHA-256 digest of a text's bytes at once, as the tests write the
// digests their manifests expect.
#pragma once

#include <string_view>

#include "platform/Platform.h"

namespace kl::test {

platform::Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace kl::test
