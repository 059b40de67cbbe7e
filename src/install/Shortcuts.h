// The product's shell shortcuts: the program group in the Start menu with
// its fixed shortcuts and those the install script lists, the SendTo
// shortcut, and the desktop and Quick Launch shortcuts. Each shortcut is
// logged whether or not it could be written; a shortcut that cannot be
// written is passed over without a message.
#pragma once

#include <string>
#include <string_view>

#include "install/InstallContext.h"
#include "install/InstallLog.h"

namespace kl::install {

// Writes one shell link whose working folder is the destination folder.
// A failure is ignored: the installation goes on without that shortcut.
void CreateShortcut(const InstallContext& context, std::string_view target, std::string_view arguments,
                    std::string_view linkPath);

// The program group's folder: the programs folder and the group name, with
// one trailing backslash of the result removed.
std::string GroupDir(const config::Environment& env, const InstallChoices& choices);

// The help file the group's help shortcut opens: the one the selected
// language names, when it is not the built-in language and names one;
// else the product's own.
std::string HelpFileName(const lang::Language& language, const InstallChoices& choices);

// The program group: the group folder, the fixed shortcuts, their log
// lines, then the install script's common shortcuts.
void CreateProgramGroup(const InstallContext& context, const std::string& groupDir, const std::string& helpFileName,
                        InstallLog& log);

// The install script's "common shortcut list" as shortcuts in `groupDir`,
// each logged after it is written. Nothing when the list is empty.
void CreateCommonShortcuts(const InstallContext& context, std::string_view groupDir, InstallLog& log);

// The SendTo, desktop and Quick Launch shortcuts of the main program, each
// logged once it is written.
void CreateSendToShortcut(const InstallContext& context, InstallLog& log);
void CreateDesktopShortcut(const InstallContext& context, InstallLog& log);
void CreateQuickLaunchShortcut(const InstallContext& context, InstallLog& log);

}  // namespace kl::install
