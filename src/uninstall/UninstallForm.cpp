/*
 * Sets up the progress window with its font, its status label, a progress bar ranged to 100 and a
 * close handler that does nothing.
 */
#include "uninstall/UninstallForm.h"

namespace kl::uninstall {

TUninstallForm::TUninstallForm() : ui::Form("TUninstallForm", ui::FormStyle::Tool, 361, 77) {
    fontHeight = -11;
    StatusLabel.wordWrap = StatusLabel.centreVertically = true;
    ProgressBar.SetRange(100);
    OnCloseRequest = [] {};
}

}  // namespace kl::uninstall
