/*
 * Fills the Environment with folders read from the registry and with earlier-version traces from
 * win.ini. The registry read falls back to empty text, so a missing value gives an empty folder
 * rather than an error. DiscoverFolders also changes the machine: it deletes the earlier
 * installation's "Path" value after reading it.
 */
#include "config/Discovery.h"

#include "base/Product.h"
#include "config/ShellFolders.h"
#include "text/Path.h"

namespace kl::config {
namespace {

using platform::RegRoot;

constexpr const char* kSetupKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Setup";
constexpr const char* kQuickLaunch = "Microsoft\\Internet Explorer\\Quick Launch";
// Longest win.ini value kept, in bytes.
constexpr std::size_t kWinIniValueLimit = 255;

std::string EndingWithBackslash(std::string path) {
    // An empty path becomes a single "\".
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

}  // namespace

void DiscoverFolders(platform::Machine& machine, const SetupConfig& config, Environment& env) {
    platform::Registry& registry = machine.registry;
    auto read = [&](RegRoot root, const char* key, std::string_view name) {
        // A missing value reads as empty text.
        return registry.ReadString(root, key, name).value_or("");
    };

    std::string programFiles = read(RegRoot::LocalMachine, kCurrentVersionKey, "ProgramFilesDir");
    // The fallback "C:\" keeps ProgramFilesDir ending with a backslash, as Environment requires.
    env.ProgramFilesDir = programFiles.empty() ? "C:\\" : EndingWithBackslash(std::move(programFiles));

    // The folder of an earlier installation. "Path" is read once: the
    // install phase keeps the folder under the product's own name.
    if (auto path = registry.ReadString(RegRoot::LocalMachine, product::kAppPathKey, "Path")) {
        env.InstallDir = *path;
        // Deleted right after reading, so a later start-up falls to the value named after the
        // product instead.
        registry.DeleteValue(RegRoot::LocalMachine, product::kAppPathKey, "Path");
    } else {
        env.InstallDir = read(RegRoot::LocalMachine, product::kAppPathKey, config.ProductName);
    }

    env.SendToDir = read(RegRoot::CurrentUser, kShellFoldersKey, "SendTo");
    if (env.platformCode == kWin9x) {
        // On the Win9x platform code the Shell Folders values are taken directly, with the
        // trailing backslash removed.
        env.DesktopDir = WithoutTrailingBackslash(read(RegRoot::CurrentUser, kShellFoldersKey, "Desktop"));
        env.ProgramsDir = WithoutTrailingBackslash(read(RegRoot::CurrentUser, kShellFoldersKey, "Programs"));
        const std::string winDir = read(RegRoot::LocalMachine, kSetupKey, "WinDir");
        // Built from the Windows folder; when WinDir is missing the quick-launch folder stays
        // empty rather than becoming a relative path.
        env.QuickLaunchDir = winDir.empty() ? "" : EndingWithBackslash(winDir) + "Application Data\\" + kQuickLaunch;
    } else {
        env.DesktopDir = GetDesktopDir(machine.shell, registry);
        env.ProgramsDir = GetProgramsDir(machine.shell, registry);
        env.QuickLaunchDir = text::JoinPath(GetAppDataDir(machine.shell, registry), kQuickLaunch);
    }
}

void ReadPreviousVersion(platform::Profiles& profiles, Environment& env) {
    // Missing keys read as empty; longer values are cut to the first 255 bytes.
    env.PrevPath = profiles.ReadWinIni("Mirel", "Path", "").substr(0, kWinIniValueLimit);
    env.PrevVersion = profiles.ReadWinIni("Mirel", "Version", "").substr(0, kWinIniValueLimit);
}

}  // namespace kl::config
