// close_bench.exe [RUNS [MEDIUM]]: asks running programs of the product to
// close the way the setup program does (the window brought to the front,
// then the close request), one after another, RUNS times (20 by default):
// each time a stand-in program of the standard medium that has sat idle for
// a while, as a user's program does before the installation. Counts the
// programs that ended; then times the same request to a program that has
// stopped answering. Prints figures only.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Robot.h"
#include "SetupProcess.h"
#include "platform/win32/Win32Desktop.h"

namespace {

using kl::e2e::Milliseconds;

constexpr int kRuns = 20;
constexpr Milliseconds kEndWait{5000};
// Longer than the system waits before it counts a program that has not
// asked for a message as one that may have stopped answering.
constexpr DWORD kIdleMs = 6000;

using kl::bench::Now;
using kl::bench::ProgramFolder;

// The visible window of class `className` of the process, once it is there.
HWND WaitForWindow(const wchar_t* className, DWORD processId) {
    const double deadline = Now() + 20000;
    while (Now() < deadline) {
        HWND window = kl::e2e::FindTopWindow(className, processId);
        if (window && kl::e2e::IsVisible(window)) return window;
        Sleep(20);
    }
    return nullptr;
}

// Brings the window to the front and asks it to close; the milliseconds the
// request took.
double AskToClose(HWND window) {
    kl::win32::Win32Desktop desktop;
    const auto handle = reinterpret_cast<std::uintptr_t>(window);
    desktop.BringToFront(handle);
    const double start = Now();
    desktop.AskToClose(handle);
    return Now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::filesystem::path here = ProgramFolder();
    const int runs = argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : kRuns;
    const std::wstring medium = argc > 2
                                    ? std::wstring(argv[2])
                                    : (here / L"../../medium/standard").lexically_normal().make_preferred().wstring();

    std::vector<kl::e2e::SetupProcess> programs;
    std::vector<HWND> windows;
    for (int run = 0; run < runs; ++run) {
        programs.emplace_back(medium, L"koralink.exe");
        windows.push_back(WaitForWindow(L"TKLForm1", programs.back().Id()));
    }
    Sleep(kIdleMs);

    int closed = 0;
    std::printf("koralink.exe asked to close:");
    for (int run = 0; run < runs; ++run) {
        if (!windows[run]) {
            std::printf(" no-window");
            continue;
        }
        const double took = AskToClose(windows[run]);
        const bool ended = programs[run].WaitForExit(kEndWait);
        closed += ended;
        std::printf(" %s(%.0f ms)", ended ? "closed" : "OPEN", took);
        std::fflush(stdout);
    }
    std::printf("\nclosed %d of %d\n", closed, runs);

    kl::e2e::SetupProcess hung(here.wstring(), L"hung_window.exe");
    if (HWND window = WaitForWindow(L"KlHungWindow", hung.Id())) {
        Sleep(500);  // its thread has stopped by now
        std::printf("a program that stopped answering held the request for %.0f ms\n", AskToClose(window));
    }
    return 0;
}
