// The first three lines of install.log: when the installation started,
// which product and version it placed, and the product's root folder under
// Program Files.
#pragma once

#include "config/Environment.h"
#include "config/SetupConfig.h"
#include "install/InstallLog.h"
#include "platform/Platform.h"

namespace kl::install {

// "start:", "version:" and "rootfolder:" through the open install log;
// throws platform::SystemError when a line cannot be written.
void WriteLogHeader(InstallLog& log, platform::System& system, const config::SetupConfig& config,
                    const config::Environment& env);

}  // namespace kl::install
