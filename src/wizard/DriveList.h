// The drive list of the folder page: a drop-down list whose items name the
// drives as "c:", "d:"..., the selected item being the drive shown.
#pragma once

#include <string>

#include "ui/Control.h"

namespace kl::wizard {

// The item of drive `letter` (either case); -1 when the list lacks it.
int DriveItem(const ui::Control& list, char letter);
// The lower-case letter of the drive shown; 0 when none is.
char SelectedDrive(const ui::Control& list);
// The root of a drive: "c:\".
std::string DriveRoot(char letter);

}  // namespace kl::wizard
