// The folder list of the folder page, browsed the classic way. The list's
// caption holds the open folder ("C:\Program Files"; a drive's root as
// "C:\"). Its items are the root, each folder on the way down to the open
// one, then the open folder's sub-folders in name order, each item indented
// by its depth; the open folder's item is the selected one.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "ui/Control.h"

namespace kl::wizard {

// Opens `folder` (a trailing backslash is dropped, except after a root).
void OpenFolder(ui::Control& list, platform::FileSystem& files, std::string_view folder);
// The folder that item `index` stands for; the open folder itself for an
// index out of range.
std::string FolderOfItem(const ui::Control& list, int index);

}  // namespace kl::wizard
