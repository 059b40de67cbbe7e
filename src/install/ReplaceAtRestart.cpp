/*
 * Stages the new file under the first free waiting name beside an in-use destination, then asks
 * the file system to move it into place at the next start.
 */
#include "install/ReplaceAtRestart.h"

namespace kl::install {
namespace {

constexpr const char* kWaitingSuffix = ".klnew";
constexpr int kWaitingNames = 100;

}  // namespace

std::string WaitingName(std::string_view destination, int attempt) {
    std::string name = std::string(destination) + kWaitingSuffix;
    if (attempt > 1) name += std::to_string(attempt);
    return name;
}

std::optional<platform::EntryFacts> ReplaceAtRestart(platform::FileSystem& files, std::string_view source,
                                                     std::string_view destination,
                                                     const platform::CopyProgress& progress) {
    if (!files.InUse(destination)) return std::nullopt;
    for (int attempt = 1; attempt <= kWaitingNames; ++attempt) {
        const std::string waiting = WaitingName(destination, attempt);
        // Any existing entry under that name is skipped. After 100 taken names, nothing is copied.
        if (files.AttributesOf(waiting)) continue;
        const std::optional<platform::EntryFacts> copied = files.CopyFileWithProgress(source, waiting, true, progress);
        if (!copied) return std::nullopt;
        if (files.ReplaceAtRestart(waiting, destination)) return copied;
        // Only the first free name is tried. When the arrangement fails, the staged copy is
        // removed.
        files.RemoveFile(waiting);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kl::install
