#include "platform/win32/Win32Desktop.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <exception>

#include "platform/win32/GrowingText.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

using CreateSnapshot = HANDLE(WINAPI*)(DWORD, DWORD);
using WalkProcesses = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32W*);

template <class Function>
Function Kernel32Entry(const char* name) {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (!kernel32) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(kernel32, name)));
}

HWND WindowOf(std::uintptr_t handle) { return reinterpret_cast<HWND>(handle); }

// Window class names are at most 256 characters long.
constexpr int kClassNameCapacity = 257;

platform::TopWindow Describe(HWND window) {
    std::wstring className(kClassNameCapacity, L'\0');
    className.resize(
        static_cast<std::size_t>(std::max(0, GetClassNameW(window, className.data(), kClassNameCapacity))));
    // Room for one character more than announced: a title that fills the
    // buffer may have grown since, and the buffer then grows with it.
    const std::wstring title = GrowUntilFits(
        static_cast<std::uint32_t>(std::max(GetWindowTextLengthW(window), 0) + 2),
        [&](wchar_t* buffer, std::uint32_t capacity) {
            return static_cast<std::uint32_t>(std::max(0, GetWindowTextW(window, buffer, static_cast<int>(capacity))));
        },
        [](std::uint32_t count, std::uint32_t capacity) { return count + 1 < capacity; });
    return {reinterpret_cast<std::uintptr_t>(window), Narrow(className), Narrow(title)};
}

struct Enumeration {
    std::vector<platform::TopWindow> windows;
    std::exception_ptr failure;
};

// No exception may leave the callback: it is kept and thrown after
// EnumWindows has returned.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto& enumeration = *reinterpret_cast<Enumeration*>(context);
    try {
        enumeration.windows.push_back(Describe(window));
        return TRUE;
    } catch (...) {
        enumeration.failure = std::current_exception();
        return FALSE;
    }
}

}  // namespace

std::optional<std::vector<platform::ProcessEntry>> Win32Desktop::Processes() {
    const auto createSnapshot = Kernel32Entry<CreateSnapshot>("CreateToolhelp32Snapshot");
    const auto first = Kernel32Entry<WalkProcesses>("Process32FirstW");
    const auto next = Kernel32Entry<WalkProcesses>("Process32NextW");
    if (!createSnapshot || !first || !next) return std::nullopt;
    std::vector<platform::ProcessEntry> processes;
    const KernelHandle snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.Get(), &entry); more; more = next(snapshot.Get(), &entry))
        processes.push_back({entry.th32ProcessID, Narrow(entry.szExeFile)});
    return processes;
}

std::vector<platform::TopWindow> Win32Desktop::TopWindows() {
    Enumeration enumeration;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&enumeration));
    if (enumeration.failure) std::rethrow_exception(enumeration.failure);
    return std::move(enumeration.windows);
}

bool Win32Desktop::WindowExists(std::uintptr_t handle) { return IsWindow(WindowOf(handle)) != FALSE; }

void Win32Desktop::BringToFront(std::uintptr_t handle) { SetForegroundWindow(WindowOf(handle)); }

// Waits for the window to handle the request, but no longer than ten
// seconds: a program that has stopped answering must not hang the
// installation. The request is not given up early on a window the system
// counts as hung: a program that sat idle counts as one for a moment when
// it wakes to the activation just given to it, and would never see it.
void Win32Desktop::AskToClose(std::uintptr_t handle) {
    constexpr UINT kPatienceMs = 10000;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(WindowOf(handle), WM_CLOSE, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored);
}

}  // namespace kl::win32
