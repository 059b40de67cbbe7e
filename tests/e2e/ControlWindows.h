// The windows of a form's controls, found in the form's window by the name
// each carries, as a robot in another process finds them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "ui/Form.h"
#include "windows/FormWindow.h"

namespace kl::test {

inline std::wstring ControlNameOf(HWND child) {
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(child, win32::kControlNameProp)));
    wchar_t name[256] = {};
    return atom ? std::wstring(name, GlobalGetAtomNameW(atom, name, 256)) : std::wstring();
}

struct ControlWindow {
    const ui::Control* control;
    HWND window;
};

// The windows of the controls that show, in the order of the form's controls.
inline std::vector<ControlWindow> ShownControlWindows(const ui::Form& form, HWND window) {
    std::vector<ControlWindow> shown;
    for (const ui::Control* c : form.Controls()) {
        const std::wstring name = win32::Widen(c->Name());
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (IsWindowVisible(child) && ControlNameOf(child) == name) shown.push_back({c, child});
    }
    return shown;
}

}  // namespace kl::test
