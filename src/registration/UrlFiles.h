// Internet shortcut files in the destination folder: the home page, a new
// mail to the support address and, when the medium names one, the online
// tutorial. The program group's shortcuts point to them.
#pragma once

#include "install/InstallContext.h"

namespace kl::registration {

// Writes koralink.url, mailto.url and (when Tutorial is not empty)
// tutorial.url into InstallDir, each replacing an older file, and logs
// "file:" for each once it is closed. Needs the install log open. A file
// that cannot be written throws platform::SystemError; the files written
// before it stay, logged.
void CreateUrlFiles(install::InstallContext& context);

}  // namespace kl::registration
