// Copying one file of the install script: logged first, shown on the
// progress window, reported to the user when it fails, and counted on the
// progress bar when it succeeds.
#pragma once

#include <string_view>

#include "install/InstallContext.h"
#include "install/InstallLog.h"

namespace kl::install {

// Copies `source` over `destination`. A failed copy (or one that leaves no
// entry at the destination) is reported in an error message and the progress
// bar stays; a good one moves the bar on by the copied file's size.
void CopyOneFile(const InstallContext& context, std::string_view source, std::string_view destination);

// The same, with the "file:" line of the destination written first, so a
// failed copy is logged too; a failure to write it throws
// platform::SystemError and nothing is copied.
void CopyOneFile(const InstallContext& context, std::string_view source, std::string_view destination, InstallLog& log);

}  // namespace kl::install
