// What the install steps work with: the machine, the configuration and what
// start-up found, the user's choices, the selected language and the windows
// that show the progress. The steps read these and never the wizard's
// controls.
#pragma once

#include <string>

#include "config/Environment.h"
#include "config/SetupConfig.h"
#include "install/InstallChoices.h"
#include "install/InstallLog.h"
#include "install/InstallScreens.h"
#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::install {

struct InstallContext {
    platform::Machine& machine;
    const config::SetupConfig& config;
    const config::Environment& env;  // InstallDir as confirmed on the folder page
    const InstallChoices& choices;
    const lang::Language& language;
    InstallScreens& screens;

    // Set by the sequence as it goes.
    InstallLog* log = nullptr;  // open from its header to the end
    std::string GroupDir{};     // the program group's folder
    std::string HelpFileName = config::kHelpFile;
    int ReportRecords = 0;      // entries of the converted log books
};

}  // namespace kl::install
