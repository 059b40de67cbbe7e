// Files copied into the system folder or the printer-driver folder are
// shared with other programs. Each installation that copies one counts it in
// the registry, the way Windows programs do; the uninstaller counts down and
// removes the file only when no installation uses it any more.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Platform.h"

namespace kl::install {

// Below HKEY_LOCAL_MACHINE: a DWORD value per shared file, named by the
// file's full path.
inline constexpr const char* kSharedFilesKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The files an installation counted are listed in its uninstall entry, a
// value each in this sub-key: a key of HKEY_LOCAL_MACHINE, which only an
// administrator can change, unlike install.log. The uninstaller counts down
// only what is listed there, and each file once.
inline constexpr const char* kCountedFilesSubkey = "\\SharedFiles";

// Counts `destination` for the installation `productVersion` ("Koralink
// 5.0") when it lies directly in the system folder or the printer-driver
// folder, once per installation: the copy step calls it for each file it
// copied, also when the same version is installed again.
void CountSharedCopy(platform::Registry& registry, std::string_view productVersion, std::string_view destination,
                     std::string_view systemDir, std::string_view printerDriverDir);

// Whether the installation `productVersion` counted the file.
bool CountedBy(platform::Registry& registry, std::string_view productVersion, std::string_view path);

// The installation `productVersion` no longer uses the file: its count goes
// down and the file leaves the installation's list. False when the count
// could not be changed.
bool ReleaseCountedFile(platform::Registry& registry, std::string_view productVersion, std::string_view path);

// One more installation uses the file. A count that is missing or of
// another type starts again at one. Throws platform::SystemError when the
// count cannot be written.
void CountSharedFile(platform::Registry& registry, std::string_view path);

// How many installations use the file; no value when it is not counted.
std::optional<std::uint32_t> SharedFileCount(platform::Registry& registry, std::string_view path);

// One installation less: the count goes down by one, and its value goes
// when it reaches zero. False when the count could not be changed.
bool ReleaseSharedFile(platform::Registry& registry, std::string_view path);

}  // namespace kl::install
