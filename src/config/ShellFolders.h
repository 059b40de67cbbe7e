// The shell folders that receive the product's shortcuts, asked of the shell
// first and of the registry when the shell has no answer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::config {

// Shell folder identifiers.
inline constexpr int kCsidlCommonPrograms = 23;
inline constexpr int kCsidlCommonDesktop = 25;
inline constexpr int kCsidlAppData = 26;

// Under HKEY_LOCAL_MACHINE: where Windows names Program Files and Common
// Files.
inline constexpr const char* kCurrentVersionKey = "Software\\MicroSoft\\Windows\\CurrentVersion";
inline constexpr const char* kShellFoldersKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// One final backslash removed, when there is one.
std::string WithoutTrailingBackslash(std::string_view path);

// The folder of a shell identifier: SHFOLDER.DLL first, else the shell's
// item list; empty when neither answers.
std::string GetSpecialFolder(platform::Shell& shell, int csidl);

// The folders of all users' Start-menu programs and desktop, and the
// user's application data; each falls back on its registry value.
std::string GetProgramsDir(platform::Shell& shell, platform::Registry& registry);
std::string GetDesktopDir(platform::Shell& shell, platform::Registry& registry);
std::string GetAppDataDir(platform::Shell& shell, platform::Registry& registry);

// Names of the sub-folders matching `mask`, in the file system's order,
// without "." and "..".
std::vector<std::string> ListSubfolders(platform::FileSystem& files, std::string_view mask);

}  // namespace kl::config
