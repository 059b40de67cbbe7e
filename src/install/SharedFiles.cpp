/*
 * Keeps two records: the shared-file counts under kSharedFilesKey, and each installation's list of
 * the files it counted, under its uninstall key. CountSharedCopy raises a count only when the list
 * lacks the file, then lists it, so installing the same version again leaves the count unchanged.
 * ReleaseCountedFile undoes the two steps in reverse order.
 */
#include "install/SharedFiles.h"

#include <string>

#include "base/Product.h"
#include "text/CaseFold.h"

namespace kl::install {

using platform::RegRoot;

namespace {

bool DirectlyIn(std::string_view path, std::string_view folder) {
    const auto slash = path.rfind('\\');
    // Compares the part before the last backslash with the folder, ignoring case.
    // "C:\WINDOWS\SYSTEM\a.dll" is directly in "c:\windows\system"; a file in a sub-folder of it
    // is not.
    return !folder.empty() && slash != std::string_view::npos && text::TextEqual(path.substr(0, slash), folder);
}

std::string CountedFilesKey(std::string_view productVersion) {
    // The three parts are joined as they stand; only kCountedFilesSubkey brings its own separator.
    return product::kUninstallKeys + std::string(productVersion) + kCountedFilesSubkey;
}

}  // namespace

void CountSharedCopy(platform::Registry& registry, std::string_view productVersion, std::string_view destination,
                     std::string_view systemDir, std::string_view printerDriverDir) {
    if (!DirectlyIn(destination, systemDir) && !DirectlyIn(destination, printerDriverDir)) return;
    if (CountedBy(registry, productVersion, destination)) return;
    CountSharedFile(registry, destination);
    // Listed only after the count is written. When CountSharedFile throws, the file stays unlisted
    // and a later run counts it again.
    registry.WriteDword(RegRoot::LocalMachine, CountedFilesKey(productVersion), destination, 1);
}

bool CountedBy(platform::Registry& registry, std::string_view productVersion, std::string_view path) {
    return registry.ReadDword(RegRoot::LocalMachine, CountedFilesKey(productVersion), path).has_value();
}

bool ReleaseCountedFile(platform::Registry& registry, std::string_view productVersion, std::string_view path) {
    // The list entry goes only once the count has changed, so a file whose count-down failed stays
    // listed.
    return ReleaseSharedFile(registry, path) &&
           registry.DeleteValue(RegRoot::LocalMachine, CountedFilesKey(productVersion), path);
}

void CountSharedFile(platform::Registry& registry, std::string_view path) {
    // A missing count gives 0 + 1 = 1.
    const std::uint32_t count = SharedFileCount(registry, path).value_or(0);
    registry.WriteDword(RegRoot::LocalMachine, kSharedFilesKey, path, count + 1);
}

std::optional<std::uint32_t> SharedFileCount(platform::Registry& registry, std::string_view path) {
    return registry.ReadDword(RegRoot::LocalMachine, kSharedFilesKey, path);
}

bool ReleaseSharedFile(platform::Registry& registry, std::string_view path) {
    const std::uint32_t count = SharedFileCount(registry, path).value_or(0);
    // A count of 0 or 1, or none at all, deletes the value rather than writing 0.
    if (count <= 1) return registry.DeleteValue(RegRoot::LocalMachine, kSharedFilesKey, path);
    try {
        registry.WriteDword(RegRoot::LocalMachine, kSharedFilesKey, path, count - 1);
        return true;
    } catch (const platform::SystemError&) {
        return false;
    }
}

}  // namespace kl::install
