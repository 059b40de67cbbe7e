// The install phase: the steps of the installation in their fixed order,
// started by Next on the summary page and ended by the finish page.
#pragma once

#include "install/InstallContext.h"

namespace kl::install {

// Runs the install steps built so far, then turns the wizard into its
// finish page. Returns with the finish page shown, or throws
// ui::EndProgram when a step ends the program.
void RunInstallSequence(InstallContext& context);

}  // namespace kl::install
