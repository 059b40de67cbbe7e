// Special folders, shell links and ShellExecute.
#pragma once

#include <optional>

#include "platform/Platform.h"
#include "platform/win32/ComScope.h"
#include "platform/win32/Win32Handles.h"

namespace kl::win32 {

class Win32Shell : public platform::Shell {
public:
    // SHGetFolderPathW of SHFOLDER.DLL, loaded from the system folder only,
    // once, at the first call.
    std::optional<std::string> FolderFromShFolder(int csidl) override;
    std::string FolderFromItemList(int csidl) override;
    bool CreateShortcut(const platform::ShortcutTarget& link) override;
    std::optional<platform::ShortcutTarget> ReadShortcut(std::string_view linkPath) override;
    bool Open(std::string_view file, std::string_view parameters, std::string_view directory) override;

private:
    // COM for the calling thread from the first call that needs it until the
    // shell goes: start-up needs none of it, and the links of an
    // installation share one apartment.
    void EnterCom();

    std::optional<ComScope> com_;
    ModuleHandle shFolder_;
};

}  // namespace kl::win32
