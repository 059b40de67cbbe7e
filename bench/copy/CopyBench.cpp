// copy_bench.exe: the parts of bench/run-copy that run inside Wine. Each
// prints one figure in milliseconds, or a message and exit status 1.
//   copy_bench.exe install MEDIUM   setup.exe of the medium walked to its
//                                   summary page; from the Install press to
//                                   the finish page
//   copy_bench.exe xcopy FROM TO    the system's xcopy /E /I /Y of a folder
//   copy_bench.exe floor FROM TO    floor_copy.exe beside it: each file only
//                                   opened, read, written and closed
// The two copies are timed from the start of their process to its end.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "Robot.h"
#include "SetupProcess.h"
#include "platform/win32/Win32Handles.h"

namespace {

using kl::e2e::Milliseconds;

constexpr Milliseconds kReaction{20000};
constexpr Milliseconds kInstallGiveUp{900000};

double Now() {
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int Fail(const char* message) {
    std::printf("copy_bench: %s\n", message);
    return 1;
}

// Clicks Next until the named control is on screen.
bool NextUntil(HWND wizard, const wchar_t* shown) {
    kl::e2e::Click(kl::e2e::FindControl(wizard, L"NextBtn"));
    return kl::e2e::WaitUntil([&] { return kl::e2e::IsVisible(kl::e2e::FindControl(wizard, shown)); }, kReaction);
}

int TimeInstall(const std::wstring& medium) {
    using namespace kl::e2e;
    SetupProcess setup(medium);
    HWND wizard = nullptr;
    const bool welcome = WaitUntil(
        [&] {
            wizard = FindTopWindow(L"TWizardDlg", setup.Id());
            HWND label = wizard ? FindControl(wizard, L"Label1") : nullptr;
            return label && IsVisible(wizard) && !Text(label).empty();
        },
        kReaction);
    if (!welcome) return Fail("no welcome page");
    auto control = [&](const wchar_t* name) { return FindControl(wizard, name); };
    if (!NextUntil(wizard, L"YesBtn")) return Fail("no licence page");
    Click(control(L"YesBtn"));
    if (!WaitUntil([&] { return IsEnabled(control(L"NextBtn")); }, kReaction)) return Fail("licence not accepted");
    for (const wchar_t* shown : {L"PathEdit", L"AddLinkToStartCBx", L"GroupLbx", L"KLXCBx", L"Label4"})
        if (!NextUntil(wizard, shown)) return Fail("a page did not show");

    // Only window states are polled here: no message is sent to the
    // program while it works (the text of another program's window is read
    // from the system, not asked of the window), so the polling neither
    // waits for it nor slows it down. The finish page is the one whose Next
    // button reads "Готово"; its own controls are made when it shows.
    HWND next = control(L"NextBtn");
    const auto finishShown = [&] {
        wchar_t text[16] = {};
        GetWindowTextW(next, text, 16);
        return IsVisible(wizard) && std::wstring_view(text) == L"Готово";
    };
    const double start = Now();
    Click(next);
    while (!finishShown()) {
        if (Now() - start > static_cast<double>(kInstallGiveUp.count())) return Fail("no finish page");
        if (!setup.Running()) return Fail("setup.exe ended during the installation");
        Sleep(1);
    }
    const double elapsed = Now() - start;
    if (FindMessageDialog(setup.Id())) return Fail("a message was shown during the installation");

    HWND finishOption = control(L"RunProgCBx");
    for (const wchar_t* option : {L"RunProgGroupCBx", L"RunProgCBx"})
        if (IsChecked(control(option))) Click(control(option));
    WaitUntil([&] { return !IsChecked(finishOption); }, kReaction);
    Click(control(L"NextBtn"));
    if (!setup.WaitForExit(kReaction)) return Fail("setup.exe did not end after the finish page");
    std::printf("%.0f\n", elapsed);
    return 0;
}

// Runs a command line to its end; its time, from the start of its process.
int TimeProgram(std::wstring commandLine) {
    // The names it lists go nowhere: the copy is measured, not a console.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    kl::win32::KernelHandle nowhere(
        CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere.Get();
    PROCESS_INFORMATION info{};
    const double start = Now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
        return Fail("cannot start the copy");
    kl::win32::KernelHandle process(info.hProcess), thread(info.hThread);
    WaitForSingleObject(process.Get(), INFINITE);
    const double elapsed = Now() - start;
    DWORD code = 1;
    GetExitCodeProcess(process.Get(), &code);
    if (code != 0) return Fail("the copy failed");
    std::printf("%.0f\n", elapsed);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    try {
        if (command == L"install" && argc == 3) return TimeInstall(argv[2]);
        if (command == L"xcopy" && argc == 4)
            return TimeProgram(L"xcopy /E /I /Y \"" + std::wstring(argv[2]) + L"\" \"" + argv[3] + L"\"");
        if (command == L"floor" && argc == 4)
            // Found first in this program's folder, where the build puts it.
            return TimeProgram(L"floor_copy.exe \"" + std::wstring(argv[2]) + L"\" \"" + argv[3] + L"\"");
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    std::printf("usage: copy_bench.exe install MEDIUM | xcopy FROM TO | floor FROM TO\n");
    return 2;
}
