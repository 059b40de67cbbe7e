/*
 * Keeps a per-path reference count as DWORD values below kSharedFilesKey in HKEY_LOCAL_MACHINE.
 * Counting a file adds one. Releasing it takes one off, and removes the value once the count is 1
 * or less.
 */
#include "registration/SharedFiles.h"

namespace kl::registration {

using platform::RegRoot;

void CountSharedFile(platform::Registry& registry, std::string_view path) {
    const std::uint32_t count = SharedFileCount(registry, path).value_or(0);
    // A missing value counts as 0, so the first count writes 1.
    registry.WriteDword(RegRoot::LocalMachine, kSharedFilesKey, path, count + 1);
}

std::optional<std::uint32_t> SharedFileCount(platform::Registry& registry, std::string_view path) {
    return registry.ReadDword(RegRoot::LocalMachine, kSharedFilesKey, path);
}

bool ReleaseSharedFile(platform::Registry& registry, std::string_view path) {
    const std::uint32_t count = SharedFileCount(registry, path).value_or(0);
    // A count of 0 or 1, or no value at all, deletes the value, and the result is whatever
    // DeleteValue reports. A failed decrement reports false instead of throwing.
    if (count <= 1) return registry.DeleteValue(RegRoot::LocalMachine, kSharedFilesKey, path);
    try {
        registry.WriteDword(RegRoot::LocalMachine, kSharedFilesKey, path, count - 1);
        return true;
    } catch (const platform::SystemError&) {
        return false;
    }
}

}  // namespace kl::registration
