// What an installation records of itself where only administrators write:
// in its uninstall entry, the install folder, the program group, and the
// folders and registry keys it created (what was there before it is not
// among them). The uninstaller trusts this record and not install.log,
// which whoever may write the install folder can change: a removal touches
// only what lies inside what the record names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::registration {

struct CreatedKey {
    platform::RegRoot root;
    std::string key;

    bool operator==(const CreatedKey&) const = default;
};

struct RemovalRecord {
    std::string installDir;
    std::string programGroup;  // empty when the installation made none
    std::vector<std::string> createdFolders;
    std::vector<CreatedKey> createdKeys;
};

// The value of the entry that names the install folder.
inline constexpr const char* kInstallLocation = "InstallLocation";

// Writes the record into the uninstall entry of `productVersion`. What an
// earlier installation into the same folder recorded as created stays
// recorded: this one found those folders and keys already there. Throws
// platform::SystemError when the registry refuses.
void WriteRemovalRecord(platform::Registry& registry, std::string_view productVersion, const RemovalRecord& record);

// The record of the entry of `productVersion`; empty parts for what it
// does not hold (an entry of an earlier setup program holds none of it).
RemovalRecord ReadRemovalRecord(platform::Registry& registry, std::string_view productVersion);

}  // namespace kl::registration
