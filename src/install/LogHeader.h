// The first three lines of install.log: when the installation started,
// which product and version it placed, and the product's root folder under
// Program Files.
#pragma once

#include "install/InstallContext.h"

namespace kl::install {

// "start:", "version:" and "rootfolder:" through the open install log;
// throws platform::SystemError when a line cannot be written.
void WriteLogHeader(InstallContext& context);

}  // namespace kl::install
