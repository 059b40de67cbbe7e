// Start-up's look at the machine: the Program Files folder, an earlier
// installation, the shell folders for shortcuts, and the traces of an earlier
// version in win.ini.
#pragma once

#include "config/Environment.h"
#include "config/SetupConfig.h"
#include "platform/Platform.h"

namespace kl::config {

// The registry's folders by platform code: ProgramFilesDir, InstallDir (an
// earlier installation; its value "Path" is read once and deleted),
// SendToDir, DesktopDir, ProgramsDir and QuickLaunchDir.
void DiscoverFolders(platform::Machine& machine, const SetupConfig& config, Environment& env);

// PrevPath and PrevVersion from section "Mirel" of win.ini.
void ReadPreviousVersion(platform::Profiles& profiles, Environment& env);

}  // namespace kl::config
