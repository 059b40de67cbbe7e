// The real machine's file copy: a loop of its own in large pieces. The
// system's CopyFileW copies in small ones under some systems and cannot tell
// the program how far it got; this copy leaves what CopyFileW leaves.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kl::win32 {

// Windows refuses to replace a read-only or hidden file, through CopyFileW
// and through CreateFileW alike; asked for itself, because Wine run by root
// would replace it.
bool RefusesReplacement(const std::wstring& path);

// Copies `source` over `destination` and tells `progress` (when set) the
// bytes copied after each piece, with the piece; what the handle it wrote through says of
// the copy, or no value with the system's error as the last error. As CopyFileW does, the copy takes
// the source's attributes and time of last change; with `failIfExists` an
// existing destination refuses (ERROR_FILE_EXISTS), a read-only or hidden
// one always (ERROR_ACCESS_DENIED), and a file is never
// copied onto itself (ERROR_SHARING_VIOLATION). A copy that fails on the way
// leaves the part it wrote. `buffer` holds the pieces and is kept by the
// caller from one copy to the next.
std::optional<platform::EntryFacts> CopyFileInPieces(const std::wstring& source, const std::wstring& destination,
                                                     bool failIfExists, std::vector<std::byte>& buffer,
                                                     const platform::CopyProgress& progress);

}  // namespace kl::win32
