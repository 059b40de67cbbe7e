// Internet shortcut files in the destination folder: the home page, a new
// mail to the support address and, when the medium names one, the online
// tutorial. The program group's shortcuts point to them.
#pragma once

#include <string>

#include "config/SetupConfig.h"
#include "install/InstallLog.h"
#include "platform/Platform.h"

namespace kl::registration {

// Writes koralink.url, mailto.url and (when Tutorial is not empty)
// tutorial.url into InstallDir, each replacing an older file, and logs
// "file:" for each once it is closed. A file that cannot be written throws
// platform::SystemError; the files written before it stay, logged.
void CreateUrlFiles(platform::FileSystem& files, const config::SetupConfig& config, const std::string& installDir,
                    install::InstallLog& log);

}  // namespace kl::registration
