// startup_bench.exe [MEDIUM]: how long setup.exe takes under this system
// from its start to the welcome page on screen, against the smallest window
// program from its start to its window on screen. Prints figures only.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "BenchClock.h"
#include "Robot.h"
#include "SetupProcess.h"

namespace {

using kl::e2e::Milliseconds;

constexpr int kRuns = 5;
constexpr Milliseconds kGiveUp{30000};

using kl::bench::Now;
using kl::bench::ProgramFolder;

// Milliseconds from starting `program` of `folder` until `ready` holds for
// its process; a negative figure when it never did.
double TimeToReady(const std::wstring& folder, const std::wstring& program, const std::function<bool(DWORD)>& ready) {
    const double start = Now();
    kl::e2e::SetupProcess process(folder, program);
    const double deadline = start + static_cast<double>(kGiveUp.count());
    while (Now() < deadline) {
        if (ready(process.Id())) return Now() - start;
        Sleep(2);
    }
    return -1;
}

bool WelcomePageShown(DWORD processId) {
    HWND wizard = kl::e2e::FindTopWindow(L"TWizardDlg", processId);
    if (!wizard || !kl::e2e::IsVisible(wizard)) return false;
    HWND label = kl::e2e::FindControl(wizard, L"Label1");
    return label && !kl::e2e::Text(label).empty();
}

bool MinimalWindowShown(DWORD processId) {
    HWND window = kl::e2e::FindTopWindow(L"KlMinimalWindow", processId);
    return window && kl::e2e::IsVisible(window);
}

// The mean over the runs that succeeded, printing each; negative if none did.
double Average(const char* name, const std::wstring& folder, const std::wstring& program,
               const std::function<bool(DWORD)>& ready) {
    double total = 0;
    int counted = 0;
    std::printf("%s:", name);
    for (int run = 0; run < kRuns; ++run) {
        double figure = -1;
        try {
            figure = TimeToReady(folder, program, ready);
        } catch (const std::exception& error) {
            std::printf(" (%s)", error.what());
        }
        if (figure >= 0) {
            total += figure;
            ++counted;
            std::printf(" %.0f", figure);
        } else {
            std::printf(" -");
        }
        std::fflush(stdout);
    }
    const double mean = counted ? total / counted : -1;
    std::printf(" ms; mean %.0f ms over %d runs\n", mean, counted);
    return mean;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::filesystem::path here = ProgramFolder();
    const std::wstring medium = argc > 1
                                    ? std::wstring(argv[1])
                                    : (here / L"../../medium/standard").lexically_normal().make_preferred().wstring();
    const double setup = Average("setup.exe to the welcome page", medium, L"setup.exe", WelcomePageShown);
    const double minimal =
        Average("minimal window program to its window", here.wstring(), L"minimal_window.exe", MinimalWindowShown);
    if (setup > 0 && minimal > 0) std::printf("ratio setup / minimal: %.2f\n", setup / minimal);
    return 0;
}
