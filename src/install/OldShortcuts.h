// The shortcuts an earlier installation into the same folder recorded in its
// install.log, removed before the new log replaces the old one, so that
// shortcuts of a renamed program group or of options now unchecked go.
#pragma once

#include <string_view>

#include "config/Environment.h"
#include "platform/Platform.h"

namespace kl::install {

// Whether a line of an old install.log records a shortcut this installer
// may remove, and which: a line "file: " + path, where the path is a full
// path ending in ".lnk" (any letter case), without "." or ".." elements,
// inside one of the folders that receive the product's shortcuts (the
// Start-menu programs folder, SendTo, the desktop, Quick Launch). Any other
// line names no shortcut: the empty view.
std::string_view OldShortcutPath(const config::Environment& env, std::string_view line);

// Reads InstallDir\install.log when there is one and deletes the shortcuts
// its lines record; a shortcut that cannot be deleted is left. Throws
// platform::SystemError when the old log cannot be read.
void DeleteOldShortcuts(platform::FileSystem& files, const config::Environment& env);

}  // namespace kl::install
