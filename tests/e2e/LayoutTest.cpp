// The wizard's pages laid out for the DPI the test runs at (Wine's
// LogPixels, which its runner sets): the wizard grows with the DPI, every
// control it shows lies inside it and over no other control the user works
// with, and every text is whole in its control, measured with the font the
// control draws it in.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ControlWindows.h"
#include "WizardFixture.h"
#include "WizardWalk.h"
#include "windows/EventDispatcher.h"
#include "windows/FormWindow.h"
#include "windows/MeasuredText.h"
#include "windows/WindowDpi.h"
#include "forms/CopyFilesForm.h"
#include "platform/win32/WideText.h"
#include "support/MediumEnglish.h"
#include "ui/AccessKeys.h"

namespace kl::test {
namespace {

// Beside a button's text at least its frame on each side; beside a box's
// text its box and the gap to it.
constexpr int kButtonFrame = 3, kBoxAndGap = 16;

struct Placed {
    const ui::Control* control;
    RECT rect;  // in the form's client area
};

// The windows of the controls that show, where they stand.
std::vector<Placed> Shown(const ui::Form& form, HWND window) {
    std::vector<Placed> shown;
    for (const ControlWindow& shownControl : ShownControlWindows(form, window)) {
        RECT r{};
        GetWindowRect(shownControl.window, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        shown.push_back({shownControl.control, r});
    }
    return shown;
}

bool WorkedWith(const ui::Control& c) {
    return c.Kind() != ui::ControlKind::Label && c.Kind() != ui::ControlKind::Picture;
}

// Width and height the control's text needs with its font, broken into
// lines as the control breaks it.
SIZE Needed(win32::FormWindow& window, const ui::Control& c) {
    const win32::FontDc dc(window.Handle(), window.FontFor(c));
    const win32::DcMeasure measure(dc.Get());
    const std::wstring text = win32::Widen(c.Caption());
    const RECT r = window.ClientRectOf(c);
    const std::vector<std::wstring> lines = ui::WrapText(text, c.wordWrap ? r.right - r.left : INT_MAX, measure);
    SIZE needed{0, win32::LineHeight(dc.Get()) * static_cast<int>(lines.size())};
    for (const std::wstring& line : lines) needed.cx = std::max<LONG>(needed.cx, measure.Width(line));
    return needed;
}

void ExpectLaidOut(const ui::Form& w, win32::FormWindow& window, const std::string& what) {
    SCOPED_TRACE(what);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    const std::vector<Placed> shown = Shown(w, window.Handle());
    for (const Placed& p : shown) {
        const ui::Control& c = *p.control;
        EXPECT_TRUE(p.rect.left >= 0 && p.rect.top >= 0 && p.rect.right <= client.right &&
                    p.rect.bottom <= client.bottom)
            << c.Name() << " outside the form";
        for (const Placed& other : shown) {
            RECT both{};
            if (&other != &p && WorkedWith(c) && WorkedWith(*other.control) &&
                IntersectRect(&both, &p.rect, &other.rect))
                ADD_FAILURE() << c.Name() << " lies over " << other.control->Name();
        }
        if (!(c.Kind() == ui::ControlKind::Label || c.TakesAccessKey()) || c.Caption().empty()) continue;
        const SIZE needed = Needed(window, c);
        const int beside = c.Kind() == ui::ControlKind::Button  ? 2 * window.Scaled(kButtonFrame)
                           : c.Kind() == ui::ControlKind::Label ? 0
                                                                : window.Scaled(kBoxAndGap);
        EXPECT_LE(needed.cx + beside, p.rect.right - p.rect.left) << c.Name() << " \"" << c.Caption() << "\"";
        EXPECT_LE(needed.cy, p.rect.bottom - p.rect.top) << c.Name() << " \"" << c.Caption() << "\"";
    }
}

TEST(Layout, EveryPageFitsAtTheScreensDpi) {
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        m.AddProfile("D:\\English.lng", kMediumEnglish);
        StartedWizard started(m);
        auto& w = started.wizard;
        win32::EventDispatcher dispatcher;
        win32::FormWindow window(w, dispatcher);
        w.SelectLangCmb.UserSelect(w.SelectLangCmb.IndexOf(language));
        w.Show();

        const UINT dpi = win32::DpiOf(window.Handle());
        RECT client{};
        GetClientRect(window.Handle(), &client);
        EXPECT_EQ(client.right, win32::Scale(w.ClientWidth(), dpi)) << "at " << dpi << " DPI";
        EXPECT_EQ(client.bottom, win32::Scale(w.ClientHeight(), dpi)) << "at " << dpi << " DPI";
        ExpectLaidOut(w, window, "page 1");
        for (int page = 2; page <= 7; ++page) {
            ASSERT_TRUE(WalkTo(w, page));
            ExpectLaidOut(w, window, "page " + std::to_string(page));
        }
    }
}

// An installation through the wizard with its progress window: the window
// with the text of each step, looked at when the next step begins, and the
// finish page; one that fails (an earlier read-only install.log) ends on
// the failure page.
TEST(Layout, TheProgressWindowAndTheLastPagesFit) {
    for (const bool fails : {false, true}) {
        for (const char* language : {"Russian", "English"}) {
            SCOPED_TRACE(std::string(language) + (fails ? ", failing" : ""));
            MemoryMachine m;
            LayMedium(m, "", 3);
            LayTwoFiles(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n");
            m.AddProfile("D:\\English.lng", kMediumEnglish);
            if (fails)
                m.files.AddFile("C:\\Mirel\\Koralink\\install.log", "start: earlier\r\n",
                                platform::attr::ReadOnly | platform::attr::Archive);
            StartedWizard started(m);
            auto& w = started.wizard;
            ui::Form backdrop{"TMainForm", ui::FormStyle::Backdrop, 0, 0};
            forms::TCopyFilesForm progress;
            win32::EventDispatcher dispatcher;
            win32::FormWindow window(w, dispatcher);
            win32::FormWindow progressWindow(progress, dispatcher);
            w.SetInstallWindows(backdrop, progress);
            w.SelectLangCmb.UserSelect(w.SelectLangCmb.IndexOf(language));
            w.Show();
            int steps = 0;
            w.onStatus = [&](const std::string&) {
                if (!progress.Visible()) return;
                ExpectLaidOut(progress, progressWindow, "progress window before step " + std::to_string(++steps));
            };
            ASSERT_TRUE(WalkTo(w, 8));
            EXPECT_GT(steps, 0) << "the progress window did not show";
            ExpectLaidOut(w, window, fails ? "failure page" : "finish page");
        }
    }
}

}  // namespace
}  // namespace kl::test
