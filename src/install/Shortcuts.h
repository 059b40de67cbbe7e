// The product's shell shortcuts: the program group in the Start menu with
// its fixed shortcuts and those the install script lists, the SendTo
// shortcut, and the desktop and Quick Launch shortcuts. Each shortcut is
// logged whether or not it could be written; a shortcut that cannot be
// written is passed over without a message.
#pragma once

#include <string_view>

#include "install/InstallContext.h"

namespace kl::install {

// Writes one shell link whose working folder is the destination folder.
// A failure is ignored: the installation goes on without that shortcut.
void CreateShortcut(InstallContext& context, std::string_view target, std::string_view arguments,
                    std::string_view linkPath);

// GroupDir: the programs folder and the group name, with one trailing
// backslash of the result removed.
void FormGroupDir(InstallContext& context);

// The program group, when the user asked for it: the help file name of the
// selected language, the group folder, the fixed shortcuts, their log lines,
// then the install script's common shortcuts. Needs GroupDir formed.
void CreateProgramGroup(InstallContext& context);

// The install script's "common shortcut list" as shortcuts in `groupDir`,
// each logged after it is written. Nothing when the list is empty.
void CreateCommonShortcuts(InstallContext& context, std::string_view groupDir);

// The SendTo shortcut, always.
void CreateSendToShortcut(InstallContext& context);
// The desktop shortcut, when the user asked for it.
void CreateDesktopShortcut(InstallContext& context);
// The Quick Launch shortcut, when the user asked for it.
void CreateQuickLaunchShortcut(InstallContext& context);

}  // namespace kl::install
