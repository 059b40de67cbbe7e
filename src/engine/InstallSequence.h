// The install phase: the steps of the installation in their fixed order,
// started by Next on the summary page and ended by the finish page.
#pragma once

#include "install/InstallContext.h"
#include "base/EndProgram.h"
#include "ui/Application.h"

namespace kl::engine {

// How an installation that reached its finish page went.
struct InstallOutcome {
    int failedCopies = 0;    // files of the install script that could not be copied
    int filesAtRestart = 0;  // files in use, replaced when Windows next starts
};

// Runs every install step in its order, then turns the wizard into its
// finish page. Returns with the finish page shown; throws EndProgram
// when a step ends the program, and the error of a step that does not
// handle its own. `application` is handed to the printer setup library.
InstallOutcome RunInstallSequence(const install::InstallContext& context, const ui::Application& application);

}  // namespace kl::engine
