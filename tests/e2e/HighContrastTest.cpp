// The program's windows under a dark high-contrast scheme, which the runner
// turns on in a prefix of its own: a text is drawn in the system's text
// colour on the system's window colour, never in the design's colours (the
// wizard's white, the backdrop's blue), and the backdrop's pictures give way
// to the system's colour. Read back from the screen, as a user sees it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ControlWindows.h"
#include "WizardFixture.h"
#include "forms/CopyFilesForm.h"
#include "forms/MainForm.h"
#include "platform/win32/Win32Handles.h"
#include "uninstall/UninstallForm.h"
#include "windows/EventDispatcher.h"
#include "windows/FormWindow.h"
#include "windows/HighContrast.h"

namespace kl::test {
namespace {

// The pixels of a window as the screen shows them, 0x00BBGGRR.
std::vector<COLORREF> PixelsOf(HWND window, SIZE& size) {
    UpdateWindow(GetAncestor(window, GA_ROOT));
    RECT r{};
    GetClientRect(window, &r);
    size = {r.right, r.bottom};
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(window);
    const win32::GdiObject bitmap(CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const win32::MemoryDc memory(CreateCompatibleDC(screen));
    const HGDIOBJ old = SelectObject(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    ReleaseDC(window, screen);
    std::vector<COLORREF> pixels;
    const auto* bgrx = static_cast<const std::uint32_t*>(bits);
    for (LONG i = 0; i < size.cx * size.cy; ++i)
        pixels.push_back(RGB((bgrx[i] >> 16) & 0xFF, (bgrx[i] >> 8) & 0xFF, bgrx[i] & 0xFF));
    SelectObject(memory.Get(), old);
    return pixels;
}

HWND WindowOf(const ui::Form& form, HWND window, const ui::Control& control) {
    for (const ControlWindow& shown : ShownControlWindows(form, window))
        if (shown.control == &control) return shown.window;
    ADD_FAILURE() << control.Name() << " does not show";
    return nullptr;
}

// A label of a form, drawn: its background the system's window colour, its
// letters in the system's text colour.
void ExpectSystemColours(const ui::Form& form, HWND window, const ui::Control& label) {
    SCOPED_TRACE(form.Name() + "." + label.Name() + " \"" + label.Caption() + "\"");
    HWND child = WindowOf(form, window, label);
    if (!child) return;
    SIZE size{};
    const std::vector<COLORREF> pixels = PixelsOf(child, size);
    ASSERT_FALSE(pixels.empty());
    int text = 0, background = 0;
    for (COLORREF p : pixels) {
        text += p == GetSysColor(COLOR_WINDOWTEXT);
        background += p == GetSysColor(COLOR_WINDOW);
    }
    EXPECT_EQ(pixels.front(), GetSysColor(COLOR_WINDOW)) << "background";
    EXPECT_GT(background, static_cast<int>(pixels.size()) / 2) << "background";
    EXPECT_GT(text, 0) << "no letter in the system's text colour";
}

class HighContrast : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(win32::HighContrastOn()) << "the runner turns on a high-contrast scheme";
        // A dark scheme: the design's white and dark blue both clash with it.
        ASSERT_EQ(GetSysColor(COLOR_WINDOW), RGB(0, 0, 0));
        ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(255, 255, 255));
    }
    win32::EventDispatcher dispatcher;
};

TEST_F(HighContrast, TheWizardsTexts) {
    MemoryMachine m;
    LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
    StartedWizard started(m);
    auto& w = started.wizard;
    win32::FormWindow window(w, dispatcher);
    w.Show();
    ExpectSystemColours(w, window.Handle(), w.Label1);
    ExpectSystemColours(w, window.Handle(), w.Label3);
}

TEST_F(HighContrast, TheProgressWindowAndTheUninstallersWindow) {
    {
        forms::TCopyFilesForm form;
        win32::FormWindow window(form, dispatcher);
        form.Label3.SetCaption("Создание папок...");
        form.Show();
        ExpectSystemColours(form, window.Handle(), form.Label3);
    }
    uninstall::TUninstallForm form;
    win32::FormWindow window(form, dispatcher);
    form.StatusLabel.SetCaption("Удаление файлов...");
    form.Show();
    ExpectSystemColours(form, window.Handle(), form.StatusLabel);
}

// The backdrop's colour and its logo give way to the system's colour.
TEST_F(HighContrast, TheBackdropGivesWayToTheSystemsColour) {
    MemoryMachine m;
    m.system.screenWidth = 640;
    m.system.screenHeight = 480;
    platform::Machine seam = m.Machine();
    forms::TMainForm backdrop(seam);
    config::ProductResources resources;
    resources.logo = platform::Bitmap{40, 30, std::vector<std::uint32_t>(40 * 30, RGB(255, 0, 0))};
    resources.logo->pixels.front() = RGB(0, 0, 0);  // the corner the backdrop's colour fills
    backdrop.FormCreate(resources);
    win32::FormWindow window(backdrop, dispatcher);
    backdrop.Show();

    SIZE size{};
    const std::vector<COLORREF> logo = PixelsOf(WindowOf(backdrop, window.Handle(), backdrop.LogoImg), size);
    ASSERT_EQ(size.cx, 40);
    for (COLORREF p : logo) ASSERT_EQ(p, GetSysColor(COLOR_WINDOW)) << "the logo shows";
    const std::vector<COLORREF> whole = PixelsOf(window.Handle(), size);
    EXPECT_EQ(whole[static_cast<std::size_t>(size.cx * (size.cy / 2) + size.cx / 2)], GetSysColor(COLOR_WINDOW));
}

}  // namespace
}  // namespace kl::test
