#include "config/WindowsFolders.h"

#include <array>
#include <span>

#include "config/ShellFolders.h"
#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::config {
namespace {

using platform::RegRoot;

constexpr int kNoCsidl = -1;
constexpr const char* kWindowsNtKey = "Software\\Microsoft\\Windows NT\\CurrentVersion";

// Where one folder is named: its shell identifier, and a registry value
// that holds its path (no key when the registry names it nowhere).
struct FolderSource {
    int csidl;
    RegRoot root;
    const char* key;
    const char* value;
};

constexpr std::array<FolderSource, 1> kWindowsSources{{
    {0x24, RegRoot::LocalMachine, kWindowsNtKey, "SystemRoot"},  // CSIDL_WINDOWS
}};

constexpr std::array<FolderSource, 28> kSharedSources{{
    // Program Files and Common Files, in the view of this program and in
    // the 64-bit and 32-bit views of 64-bit Windows.
    {0x26, RegRoot::LocalMachine, kCurrentVersionKey, "ProgramFilesDir"},
    {0x2a, RegRoot::LocalMachine, kCurrentVersionKey, "ProgramFilesDir (x86)"},
    {kNoCsidl, RegRoot::LocalMachine, kCurrentVersionKey, "ProgramW6432Dir"},
    {0x2b, RegRoot::LocalMachine, kCurrentVersionKey, "CommonFilesDir"},
    {0x2c, RegRoot::LocalMachine, kCurrentVersionKey, "CommonFilesDir (x86)"},
    {kNoCsidl, RegRoot::LocalMachine, kCurrentVersionKey, "CommonW6432Dir"},
    // The current user's profile and known folders.
    {0x28, RegRoot::CurrentUser, nullptr, nullptr},  // CSIDL_PROFILE
    {0x10, RegRoot::CurrentUser, kShellFoldersKey, "Desktop"},
    {0x05, RegRoot::CurrentUser, kShellFoldersKey, "Personal"},
    {kNoCsidl, RegRoot::CurrentUser, kShellFoldersKey, "{374DE290-123F-4565-9164-39C4925E467B}"},  // Downloads
    {0x0d, RegRoot::CurrentUser, kShellFoldersKey, "My Music"},
    {0x27, RegRoot::CurrentUser, kShellFoldersKey, "My Pictures"},
    {0x0e, RegRoot::CurrentUser, kShellFoldersKey, "My Video"},
    {0x06, RegRoot::CurrentUser, kShellFoldersKey, "Favorites"},
    {0x1a, RegRoot::CurrentUser, kShellFoldersKey, "AppData"},
    {0x1c, RegRoot::CurrentUser, kShellFoldersKey, "Local AppData"},
    {0x0b, RegRoot::CurrentUser, kShellFoldersKey, "Start Menu"},
    {0x02, RegRoot::CurrentUser, kShellFoldersKey, "Programs"},
    // What all users share: ProgramData, the public profile's known
    // folders and the common Start menu.
    {0x23, RegRoot::LocalMachine, kShellFoldersKey, "Common AppData"},
    {0x19, RegRoot::LocalMachine, kShellFoldersKey, "Common Desktop"},
    {0x2e, RegRoot::LocalMachine, kShellFoldersKey, "Common Documents"},
    {kNoCsidl, RegRoot::LocalMachine, kShellFoldersKey, "{3D644C9B-1FB8-4f30-9B45-F670235F79C0}"},  // Downloads
    {0x35, RegRoot::LocalMachine, kShellFoldersKey, "CommonMusic"},
    {0x36, RegRoot::LocalMachine, kShellFoldersKey, "CommonPictures"},
    {0x37, RegRoot::LocalMachine, kShellFoldersKey, "CommonVideo"},
    {0x1f, RegRoot::LocalMachine, kShellFoldersKey, "Common Favorites"},
    {0x16, RegRoot::LocalMachine, kShellFoldersKey, "Common Start Menu"},
    {0x17, RegRoot::LocalMachine, kShellFoldersKey, "Common Programs"},
}};

void Keep(std::vector<std::string>& folders, std::string_view path) {
    if (path.empty()) return;
    std::string normal = text::NormalPath(path);
    for (const std::string& kept : folders)
        if (text::TextEqual(kept, normal)) return;
    folders.push_back(std::move(normal));
}

std::vector<std::string> Ask(platform::Machine& machine, std::span<const FolderSource> sources) {
    std::vector<std::string> folders;
    for (const FolderSource& source : sources) {
        if (source.csidl != kNoCsidl) Keep(folders, GetSpecialFolder(machine.shell, source.csidl));
        if (source.key) Keep(folders, machine.registry.ReadString(source.root, source.key, source.value).value_or(""));
    }
    return folders;
}

}  // namespace

WindowsFolders FindWindowsFolders(platform::Machine& machine) {
    WindowsFolders found{Ask(machine, kWindowsSources), Ask(machine, kSharedSources)};
    // The system folder lies in the Windows folder, whichever source names it.
    Keep(found.windows, text::ParentPath(text::NormalPath(machine.system.SystemDirectory())));
    return found;
}

}  // namespace kl::config
