/*
 * Megabyte figures for the folder page.
 */
#include "wizard/DiskSpace.h"

namespace kl::wizard {

std::int64_t WholeMegabytes(std::int64_t bytes) { return bytes / kMegabyte; }

std::string MegabytesWithTenth(std::int64_t bytes) {
    // The remainder keeps the sign of bytes: -1572864 gives tenth -5, made 5, and whole -1, so
    // "-1.5".
    std::int64_t tenth = bytes % kMegabyte * 10 / kMegabyte;
    if (tenth < 0) tenth = -tenth;
    std::string text = bytes < 0 && WholeMegabytes(bytes) == 0 && tenth > 0 ? "-" : "";
    return text + std::to_string(WholeMegabytes(bytes)) + "." + std::to_string(tenth);
}

}  // namespace kl::wizard
