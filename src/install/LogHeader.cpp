#include "install/LogHeader.h"

#include <string>

namespace kl::install {
namespace {

// ProgramFilesDir followed by the part of InstallPath before its first
// backslash; just ProgramFilesDir when InstallPath has none. Built from the
// configuration even when the user chose a destination elsewhere.
std::string RootFolder(const config::SetupConfig& config, const config::Environment& env) {
    const auto slash = config.InstallPath.find('\\');
    if (slash == std::string::npos) return env.ProgramFilesDir;
    return env.ProgramFilesDir + config.InstallPath.substr(0, slash);
}

}  // namespace

void WriteLogHeader(InstallLog& log, platform::System& system, const config::SetupConfig& config,
                    const config::Environment& env) {
    // One reading of the clock for both parts, so that a start just before
    // midnight does not show its time with the next day's date.
    const platform::LocalTime now = system.Now();
    log.Line("start", system.FormatLongTime(now) + " " + system.FormatShortDate(now));
    log.Line("version", config.ProductName + " " + config.VersionNumber);
    log.Line("rootfolder", RootFolder(config, env));
}

}  // namespace kl::install
