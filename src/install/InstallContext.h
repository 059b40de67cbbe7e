// What the install phase starts from: the machine, the configuration and
// what start-up found, the user's choices, the selected language and the
// windows that show the progress. Read only: what a step produces it
// returns, and the sequence hands it to the steps that need it. The steps
// never read the wizard's controls.
#pragma once

#include "config/Environment.h"
#include "config/SetupConfig.h"
#include "install/InstallChoices.h"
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
};

}  // namespace kl::install
