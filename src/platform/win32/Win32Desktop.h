// Running processes and top-level windows.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Desktop : public platform::Desktop {
public:
    // The tool-help functions are looked up in kernel32 at run time.
    std::optional<std::vector<platform::ProcessEntry>> Processes() override;
    std::vector<platform::TopWindow> TopWindows() override;
    bool WindowExists(std::uintptr_t handle) override;
    void BringToFront(std::uintptr_t handle) override;
    void AskToClose(std::uintptr_t handle) override;
};

}  // namespace kl::win32
