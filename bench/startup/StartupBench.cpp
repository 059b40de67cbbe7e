// startup_bench.exe [MEDIUM]: how long setup.exe takes under this system
// from its start to the welcome page on screen, against the smallest window
// program from its start to its window on screen and, where the build made
// it, against a Modern UI 2 installer of the same medium (nsis_wizard.exe
// beside this program) to its welcome page. Prints figures only.
//
// One untimed start of each comes first: the first window program of a
// session also starts the system's desktop. Then the two take turns, so that
// a change in the machine's load touches both alike. The best runs are
// compared (on a shared machine the others also hold time spent waiting for
// a processor), and the medians beside them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchClock.h"
#include "Robot.h"
#include "SetupProcess.h"

namespace {

using kl::e2e::Milliseconds;

constexpr int kRuns = 9;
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

bool IsPageDialog(HWND window) {
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && std::wstring_view(name) == L"#32770" &&
           (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0;
}

// Stops the walk through a wizard's windows at a control of a page dialog
// that shows a text.
BOOL CALLBACK FindPageText(HWND child, LPARAM found) {
    if (!IsPageDialog(GetParent(child)) || !kl::e2e::IsVisible(child) || kl::e2e::Text(child).empty()) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

// The peer's wizard is a dialog that shows each page as a dialog of its own
// inside it: its first page is on screen when the wizard is visible and a
// control of a page dialog in it holds a text.
bool PeerPageShown(DWORD processId) {
    HWND wizard = kl::e2e::FindTopWindow(L"#32770", processId);
    if (!wizard || !kl::e2e::IsVisible(wizard)) return false;
    bool shown = false;
    EnumChildWindows(wizard, FindPageText, reinterpret_cast<LPARAM>(&shown));
    return shown;
}

bool MinimalWindowShown(DWORD processId) {
    HWND window = kl::e2e::FindTopWindow(L"KlMinimalWindow", processId);
    return window && kl::e2e::IsVisible(window);
}

// One program measured: how to start it and when it is on screen.
struct Subject {
    const char* name;
    std::wstring folder;
    std::wstring program;
    std::function<bool(DWORD)> ready;
    std::vector<double> figures;
};

// The time of one start, or a negative figure when it failed.
double Measure(const Subject& subject) {
    try {
        return TimeToReady(subject.folder, subject.program, subject.ready);
    } catch (const std::exception& error) {
        std::printf("%s: %s\n", subject.name, error.what());
        return -1;
    }
}

struct Summary {
    double best = -1;
    double median = -1;
};

// Prints the figures of the runs that succeeded and returns their best and
// median; negative figures if none did.
Summary Report(Subject& subject) {
    std::printf("%s:", subject.name);
    for (double figure : subject.figures) {
        if (figure >= 0)
            std::printf(" %.0f", figure);
        else
            std::printf(" -");
    }
    std::erase_if(subject.figures, [](double figure) { return figure < 0; });
    std::sort(subject.figures.begin(), subject.figures.end());
    const std::size_t n = subject.figures.size();
    if (n == 0) {
        std::printf(" ms; no run succeeded\n");
        return {};
    }
    const Summary summary{subject.figures.front(), (subject.figures[(n - 1) / 2] + subject.figures[n / 2]) / 2};
    std::printf(" ms; best %.0f ms, median %.0f ms over %zu runs\n", summary.best, summary.median, n);
    return summary;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::filesystem::path here = ProgramFolder();
    const std::wstring medium = argc > 1
                                    ? std::wstring(argv[1])
                                    : (here / L"../../medium/standard").lexically_normal().make_preferred().wstring();
    Subject setup{"setup.exe to the welcome page", medium, L"setup.exe", WelcomePageShown, {}};
    Subject minimal{
        "minimal window program to its window", here.wstring(), L"minimal_window.exe", MinimalWindowShown, {}};
    Subject text{"the same with a line of text", here.wstring(), L"minimal_text_window.exe", MinimalWindowShown, {}};
    Subject themed{"the same with the themed controls of setup.exe's manifest",
                   here.wstring(),
                   L"minimal_themed_window.exe",
                   MinimalWindowShown,
                   {}};
    Subject peer{
        "the peer's Modern UI 2 wizard to its welcome page", here.wstring(), L"nsis_wizard.exe", PeerPageShown, {}};
    std::vector<Subject*> all = {&setup, &minimal, &text, &themed};
    const bool withPeer = std::filesystem::exists(here / L"nsis_wizard.exe");
    if (withPeer) all.push_back(&peer);
    for (Subject* subject : all) Measure(*subject);
    for (int run = 0; run < kRuns; ++run)
        for (Subject* subject : all) subject->figures.push_back(Measure(*subject));
    const Summary s = Report(setup);
    const Summary m = Report(minimal);
    const Summary t = Report(text);
    const Summary h = Report(themed);
    if (s.best > 0 && m.best > 0)
        std::printf(
            "start-up to the visible wizard, setup / minimal: ratio %.2f of the best runs, %.2f of the "
            "medians (goal 1.5)\n",
            s.best / m.best, s.median / m.median);
    if (!withPeer) std::printf("the peer's wizard is not built: makensis is missing\n");
    const Summary p = withPeer ? Report(peer) : Summary{};
    if (s.best > 0 && p.best > 0)
        std::printf(
            "start-up to the visible wizard, setup / peer: ratio %.2f of the best runs, %.2f of the medians "
            "(goal 1.0)\n",
            s.best / p.best, s.median / p.median);
    if (s.best > 0 && t.best > 0)
        std::printf("setup / minimal with a line of text: ratio %.2f of the best runs, %.2f of the medians\n",
                    s.best / t.best, s.median / t.median);
    if (s.best > 0 && h.best > 0)
        std::printf("setup / minimal with themed controls: ratio %.2f of the best runs, %.2f of the medians\n",
                    s.best / h.best, s.median / h.median);
    return 0;
}
