// A setup.exe started from a medium folder for one test: the process is
// killed when the owner goes and it is still running.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "Robot.h"
#include "platform/win32/Win32Handles.h"

namespace kl::e2e {

class SetupProcess {
public:
    // Starts `program` (setup.exe by default) of `folder` with the folder as
    // the current directory. Throws std::runtime_error when it cannot start.
    explicit SetupProcess(const std::wstring& folder, const std::wstring& program = L"setup.exe");
    ~SetupProcess();
    SetupProcess(SetupProcess&&) = default;
    SetupProcess& operator=(SetupProcess&&) = default;

    DWORD Id() const { return id_; }
    bool Running() const;
    // True when the process ended within `timeout`.
    bool WaitForExit(Milliseconds timeout) const;
    std::optional<DWORD> ExitCode() const;
    void Kill();

private:
    win32::KernelHandle process_;
    DWORD id_ = 0;
};

}  // namespace kl::e2e
