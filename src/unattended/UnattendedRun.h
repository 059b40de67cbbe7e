// An installation without anyone at the screen. The wizard's own pages are
// walked in their order with the choices of the command line set on their
// controls, so that an unattended installation is the one the wizard would
// make with the same choices: the same install script, folder, group, file
// types and install sequence. What would stop a user on a page ends the run
// with an exit code instead.
#pragma once

#include "cmdline/ExitCode.h"
#include "cmdline/RunLog.h"
#include "cmdline/UnattendedOptions.h"
#include "wizard/WizardDlg.h"

namespace kl::unattended {

// Walks the pages of a wizard whose start-up has run, from the welcome page
// to the summary, with `choices` set on the way; the install phase is not
// started. Installed when every choice could be made; otherwise the exit
// code that tells why, with a line in `log`.
cmdline::ExitCode PrepareInstallation(wizard::TWizardDlg& wizard, const cmdline::InstallSettings& choices,
                                      cmdline::RunLog& log);

// Runs the install phase from the summary page and tells how it went. A step
// whose error ends it leaves the failure page, which is closed with its
// offer taken: the installation is undone. What ends the program at once
// (ProgramStayedOpen, EndProgram) is left to the caller, undone already.
cmdline::ExitCode Install(wizard::TWizardDlg& wizard, cmdline::RunLog& log);

// The choices a wizard holds on its summary page, as a choices file keeps
// them: what /SAVEINF writes.
cmdline::InstallSettings SettingsOf(const wizard::TWizardDlg& wizard);

}  // namespace kl::unattended
