// The choices a run goes by: those of a choices file (/LOADINF) with the
// switches of the command line over them. Choices are made by an unattended
// run alone: the wizard asks the user for them.
#pragma once

#include "cmdline/CommandLineError.h"
#include "cmdline/UnattendedOptions.h"
#include "platform/Platform.h"

namespace kl::unattended {

// The settled choices, or what is wrong: a choices file that cannot be
// read, or a choice given to the wizard.
cmdline::Checked<cmdline::InstallSettings> SettleChoices(const cmdline::UnattendedOptions& options,
                                                         platform::FileSystem& files, platform::Profiles& profiles);

}  // namespace kl::unattended
