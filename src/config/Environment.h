// What start-up discovers about the machine: the platform, the edition, the
// folders that receive the product and its shortcuts, and the traces of an
// earlier installation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trust/MediumManifest.h"

namespace kl::config {

// Platform codes of the version library.
inline constexpr int kWin9x = 1;
inline constexpr int kWinNT = 2;
inline constexpr int kWin2000 = 3;

struct Environment {
    int platformCode = 0;
    bool clientServer = false;
    std::string productTitle;
    std::string InstallDir;
    std::string ProgramFilesDir;  // always ends with a backslash
    std::string ProgramsDir;
    std::string DesktopDir;
    std::string SendToDir;
    std::string QuickLaunchDir;
    std::string SystemDir;
    std::string PrinterDriverDir;
    std::string PrevPath;
    std::string PrevVersion;
    std::vector<std::string> GroupList;
    // The medium's manifest, checked at start-up; none when the medium has
    // none, and nothing of it is verified.
    std::optional<trust::MediumManifest> manifest;
};

}  // namespace kl::config
