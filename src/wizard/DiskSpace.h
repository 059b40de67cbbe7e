// Sizes as the folder page shows them: megabytes of 1048576 bytes.
#pragma once

#include <cstdint>
#include <string>

namespace kl::wizard {

inline constexpr std::int64_t kMegabyte = 1048576;

// Whole megabytes, truncated toward zero.
std::int64_t WholeMegabytes(std::int64_t bytes);
// Megabytes with one true tenth, both truncated: 2,097,151 bytes give
// "1.9", -1 (size unknown) gives "0.0".
std::string MegabytesWithTenth(std::int64_t bytes);

}  // namespace kl::wizard
