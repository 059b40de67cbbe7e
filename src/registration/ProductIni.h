// The product's settings file koralink.ini in the destination folder. It
// may hold the user's own settings from an earlier installation: only the
// keys setup owns are replaced, a few are added only when missing, and
// everything else stays.
#pragma once

#include <string>

#include "config/SetupConfig.h"
#include "install/InstallLog.h"
#include "platform/Platform.h"

namespace kl::registration {

// The Records value: the converted log books' entries when more than 1000,
// else 1000.
std::string ReportRecordsValue(int reportRecords);

// Reads the file whole (a missing file is empty), writes [History] Title,
// ProductName and Version, [User] Language, [Setup] Instructions, then
// [Send] SendPath and [Report] Records only when missing, and [User]
// Affiliate when a running process carries a code; writes the file back in
// one piece and, once it is written, logs "file:" for it. A file that
// cannot be read or written throws platform::SystemError and nothing is
// logged. `language` is the language chosen on the welcome page, empty for
// the built-in one; `reportRecords` the entries of the converted log books.
void WriteProductIni(platform::Machine& machine, const config::SetupConfig& config, const std::string& installDir,
                     const std::string& language, int reportRecords, install::InstallLog& log);

}  // namespace kl::registration
