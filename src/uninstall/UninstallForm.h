// The uninstaller's progress window: what it is doing, and how far along
// install.log it is. The user cannot close it while the removal runs.
#pragma once

#include "ui/Form.h"

namespace kl::uninstall {

class TUninstallForm : public ui::Form {
public:
    TUninstallForm();

    ui::Control StatusLabel{*this, "StatusLabel", ui::ControlKind::Label, {8, 12, 345, 30}};
    ui::Control ProgressBar{*this, "ProgressBar", ui::ControlKind::ProgressBar, {8, 48, 345, 20}};
};

}  // namespace kl::uninstall
