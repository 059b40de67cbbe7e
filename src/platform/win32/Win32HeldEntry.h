// Files and folders held open for their removal: opened without following a
// link or junction, a folder's entries opened relative to its handle, and
// removed through the handle that was checked.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Platform.h"

namespace kl::win32 {

// Opens `path` as a held entry; null when nothing is there or it cannot be
// opened.
std::unique_ptr<platform::HeldEntry> OpenHeldEntry(std::string_view path);

}  // namespace kl::win32
