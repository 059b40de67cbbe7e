// What the command line (and a choices file) asks of the setup program: how
// quietly to run, where to log, and the installation choices. Every choice is
// optional: one that was not given takes the value start-up or the wizard
// proposes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileKind.h"

namespace kl::cmdline {

enum class Silence {
    None,        // the wizard, as without switches
    Silent,      // no wizard, no backdrop, no question; the progress window shows
    VerySilent,  // no window at all
};

enum class InstallType { Server, Client };

// The shortcuts the installation creates.
struct Icons {
    bool group = false;  // the Start-menu program group
    bool desktop = false;
    bool quickLaunch = false;

    bool operator==(const Icons&) const = default;
};

// The names of the shortcut kinds, as /ICONS and the choices file spell them.
inline constexpr std::array<std::string_view, 3> kIconNames{"group", "desktop", "quicklaunch"};

// The names of the file kinds the installation can associate with the
// product, in the order of FileKind: what /TYPES and the choices file take.
inline constexpr std::array<std::string_view, kFileKindCount> kFileKindNames = [] {
    std::array<std::string_view, kFileKindCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kFileKinds[i].name;
    return names;
}();

// The installation choices: what a choices file holds.
struct InstallSettings {
    std::optional<std::string> folder;  // full path, "X:\...", without trailing backslash but for a root "X:\"
    std::optional<std::string> group;   // relative to the Start-menu programs folder
    std::optional<Icons> icons;
    std::optional<FileKindSet> fileKinds;
    std::optional<std::string> language;    // checked against the language list later
    std::optional<InstallType> type;        // client-server edition only
    std::optional<bool> convert;            // convert the data of an earlier version
    std::optional<bool> closeApplications;  // close running programs of the product

    bool operator==(const InstallSettings&) const = default;
};

struct UnattendedOptions {
    Silence silence = Silence::None;
    bool help = false;  // show the list of switches and end
    InstallSettings choices;
    std::optional<std::string> logFile;      // the run log
    std::optional<std::string> saveInfFile;  // write the choices there when the installation starts
    std::optional<std::string> loadInfFile;  // read the choices from there; switches win
    // Given by deployment tools to every setup program: this one never
    // restarts Windows by itself, in any mode, so it only takes it.
    bool noRestart = false;
    // Runs the whole installation against a machine that changes nothing
    // and writes what it would change, in order, to the run log.
    bool whatIf = false;

    bool operator==(const UnattendedOptions&) const = default;
};

}  // namespace kl::cmdline
