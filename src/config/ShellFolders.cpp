/*
 * Finds the folders that receive shortcuts. Each Get...Dir function asks the shell through
 * GetSpecialFolder first. FolderOrRegistry falls back on the matching value under kShellFoldersKey
 * when the shell gives an empty path, then drops one trailing backslash. ListSubfolders narrows a
 * file-system search down to directory names.
 */
#include "config/ShellFolders.h"

namespace kl::config {
namespace {

using platform::RegRoot;

std::string FolderOrRegistry(platform::Shell& shell, platform::Registry& registry, int csidl, RegRoot root,
                             const char* value) {
    std::string folder = GetSpecialFolder(shell, csidl);
    // An absent registry value becomes an empty string, so the result is empty when both sources
    // fail.
    if (folder.empty()) folder = registry.ReadString(root, kShellFoldersKey, value).value_or("");
    return WithoutTrailingBackslash(folder);
}

}  // namespace

std::string WithoutTrailingBackslash(std::string_view path) {
    // Only one backslash is removed: "C:\" becomes "C:", and a path ending in two backslashes
    // keeps one.
    if (!path.empty() && path.back() == '\\') path.remove_suffix(1);
    return std::string(path);
}

std::string GetSpecialFolder(platform::Shell& shell, int csidl) {
    // An empty path returned by FolderFromShFolder still counts as an answer; only a missing one
    // falls through to the item list.
    if (auto folder = shell.FolderFromShFolder(csidl)) return *folder;
    return shell.FolderFromItemList(csidl);
}

std::string GetProgramsDir(platform::Shell& shell, platform::Registry& registry) {
    return FolderOrRegistry(shell, registry, kCsidlCommonPrograms, RegRoot::LocalMachine, "Programs");
}

std::string GetDesktopDir(platform::Shell& shell, platform::Registry& registry) {
    return FolderOrRegistry(shell, registry, kCsidlCommonDesktop, RegRoot::LocalMachine, "Desktop");
}

std::string GetAppDataDir(platform::Shell& shell, platform::Registry& registry) {
    return FolderOrRegistry(shell, registry, kCsidlAppData, RegRoot::CurrentUser, "AppData");
}

std::vector<std::string> ListSubfolders(platform::FileSystem& files, std::string_view mask) {
    std::vector<std::string> names;
    for (const platform::FoundEntry& entry : files.Find(mask))
        if ((entry.attributes & platform::attr::Directory) && entry.name != "." && entry.name != "..")
            names.push_back(entry.name);
    return names;
}

}  // namespace kl::config
