// The exit code of setup.exe, in every mode: what a deployment tool reads to
// tell success from failure.
#pragma once

#include <string_view>

namespace kl::cmdline {

enum class ExitCode : int {
    Installed = 0,
    BadCommandLine = 1,    // unknown switch, bad value, a check of a value failed: nothing done
    Cancelled = 2,         // by the user, or a running program of the product did not close
    CannotStart = 3,       // the setup program could not start: a library or the medium is unusable
    InstallFailed = 4,     // the installation failed
    InstalledPartly = 5,   // installed, but some files could not be copied
    ChoicesRefused = 6,    // the machine refuses the choices: a folder of Windows, version conflict, too little space
    RestartNeeded = 3010,  // installed; files in use are replaced when Windows next starts
};

constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }

// What the code means, for the run log.
constexpr std::string_view Meaning(ExitCode code) {
    switch (code) {
        case ExitCode::Installed:
            return "installed";
        case ExitCode::BadCommandLine:
            return "bad command line, nothing done";
        case ExitCode::Cancelled:
            return "cancelled";
        case ExitCode::CannotStart:
            return "the setup program could not start";
        case ExitCode::InstallFailed:
            return "the installation failed";
        case ExitCode::InstalledPartly:
            return "installed, but some files could not be copied";
        case ExitCode::ChoicesRefused:
            return "the machine refuses the choices";
        case ExitCode::RestartNeeded:
            return "installed; a restart of Windows completes the installation";
    }
    return "unknown";
}

// The code of an installation that reached its end. Files that could not be
// copied win over files that wait for the next start: a restart does not
// bring them, and the installation stays incomplete until setup runs again.
constexpr ExitCode InstalledCode(int failedCopies, int filesAtRestart) {
    if (failedCopies > 0) return ExitCode::InstalledPartly;
    return filesAtRestart > 0 ? ExitCode::RestartNeeded : ExitCode::Installed;
}

}  // namespace kl::cmdline
