/*
 * Starts a program from a folder with CreateProcessW and keeps only its process handle and id, so
 * a test can poll it, wait for it, read its exit code or end it. The destructor calls Kill, which
 * ends the process only if it is still running.
 */
#include "SetupProcess.h"

#include <stdexcept>

namespace kl::e2e {

SetupProcess::SetupProcess(const std::wstring& folder, const std::wstring& program) {
    const std::wstring path = folder + L"\\" + program;
    // The path is quoted so that a folder with spaces stays one argument. CreateProcessW may write
    // into the command line buffer, so it gets a mutable string's data.
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &info))
        throw std::runtime_error("cannot start the program, error " + std::to_string(GetLastError()));
    // The thread handle is wrapped only so that it is closed when this scope ends.
    win32::KernelHandle thread(info.hThread);
    process_ = win32::KernelHandle(info.hProcess);
    id_ = info.dwProcessId;
}

SetupProcess::~SetupProcess() { Kill(); }

// A zero wait returns WAIT_TIMEOUT only while the process runs; an empty handle, as after a move,
// counts as not running.
bool SetupProcess::Running() const { return process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

bool SetupProcess::WaitForExit(Milliseconds timeout) const {
    return process_ && WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::optional<DWORD> SetupProcess::ExitCode() const {
    DWORD code = 0;
    // STILL_ACTIVE is reported as no exit code, so a running process gives nullopt.
    if (!process_ || !GetExitCodeProcess(process_.Get(), &code) || code == STILL_ACTIVE) return std::nullopt;
    return code;
}

void SetupProcess::Kill() {
    if (!Running()) return;
    TerminateProcess(process_.Get(), 1);
    // Waits up to 10 seconds so that the process has actually ended before Kill returns.
    WaitForSingleObject(process_.Get(), 10000);
}

}  // namespace kl::e2e
