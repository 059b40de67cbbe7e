// Real windows for the forms: a top-level window per form and a child window
// per control, mirroring the objects' properties. The user's input is handed
// back to the controls, which run the form's handlers.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "windows/EventDispatcher.h"
#include "windows/WindowDpi.h"
#include "platform/win32/Win32Handles.h"
#include "ui/Form.h"

namespace kl::win32 {

// Name of the window property that carries a control's name, so that test
// robots in other processes can find controls by name.
inline constexpr wchar_t kControlNameProp[] = L"KlControlName";

class FormWindow : public ui::FormView {
public:
    // Creates the form's window and every control's window from the form's
    // current state; the window is shown when the form is.
    FormWindow(ui::Form& form, EventDispatcher& dispatcher, HWND owner = nullptr);
    ~FormWindow() override;

    HWND Handle() const { return hwnd_; }
    // A length of the form's 96-DPI design at the window's DPI.
    int Scaled(int length) const { return Scale(length, dpi_); }
    void Changed(ui::Form& form, ui::FormProperty what) override;

    // Called by the control windows.
    void UpdateChildren(const ui::Control& panel);
    void Invalidate(const ui::Control& control);
    RECT ClientRectOf(const ui::Control& control) const;
    HFONT FontFor(const ui::Control& control);
    // A control's window was made; one made after the form's window was
    // complete, or moved, is then put in its place among its siblings.
    void AddControlWindow(int id, HWND child);
    void PlaceInZOrder(int id);
    // The rich-text control's library, from the system folder only, loaded
    // when the first rich-text control is made.
    void LoadRichEditLibrary();
    // A control's picture changed: its pixels are prepared again when next
    // painted.
    void ForgetPicture(int id);

    // Activation of this window (the backdrop keeps the wizard in front).
    std::function<void()> onActivate;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Command(int id, int code, HWND child);
    void Paint(HDC dc);
    void LayOutFor(UINT dpi, const RECT& proposed);
    void DrawItem(const DRAWITEMSTRUCT& item);
    // A picture control's pixels as the screen takes them, prepared at its
    // first painting and kept until the picture changes.
    const std::vector<std::uint32_t>& ScreenPixels(int id, const ui::Control& control, bool onBar);
    void Dispatch(const std::function<void()>& handler);
    using ZRank = std::tuple<int, int, int, int>;
    ZRank Rank(int id) const;

    ui::Form& form_;
    EventDispatcher& dispatcher_;
    HWND hwnd_ = nullptr;
    UINT dpi_ = kDesignDpi;
    std::map<int, ui::Control*> byId_;
    std::map<int, HWND> windows_;
    std::map<std::pair<int, bool>, GdiObject> fonts_;
    // The form's colour, or the system's window colour where a
    // high-contrast scheme is on; and the colours of a control's text and
    // of what stands behind it, on the form or on the button bar.
    void TakeColours();
    COLORREF BackgroundColour() const;
    COLORREF TextColour(const ui::Control& control) const;
    bool highContrast_ = false;
    GdiObject background_;
    ModuleHandle richEdit_;
    std::map<int, std::vector<std::uint32_t>> screenPixels_;
    HBRUSH Background() const { return static_cast<HBRUSH>(background_.Get()); }
};

}  // namespace kl::win32
