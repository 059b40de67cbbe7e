// Special folders, shell links and ShellExecute.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Shell : public platform::Shell {
public:
    // SHGetFolderPathW of SHFOLDER.DLL, loaded from the system folder only.
    std::optional<std::string> FolderFromShFolder(int csidl) override;
    std::string FolderFromItemList(int csidl) override;
    // Initialises COM for the calling thread for the call when the thread
    // has not done so itself.
    bool CreateShortcut(const platform::ShortcutTarget& link) override;
    // Initialises COM the same way.
    std::optional<platform::ShortcutTarget> ReadShortcut(std::string_view linkPath) override;
    bool Open(std::string_view file, std::string_view parameters, std::string_view directory) override;
};

}  // namespace kl::win32
