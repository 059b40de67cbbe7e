// What a screen reader is told of a window: its name is the window's text,
// which the system reads as always (a button's access-key mark left out);
// its role is given here. The system's own objects take an owner-drawn
// label or picture for text of any kind, and under Wine every control for a
// plain client area, so a window answers the reader's WM_GETOBJECT with the
// system's object for its client area under the role it is given. The
// accessibility library is loaded when a reader first asks, never at
// start-up.
#pragma once

#include <windows.h>

namespace kl::win32 {

// Makes the child window `window` tell `role` (a ROLE_SYSTEM_ value).
void GiveAccessibleRole(HWND window, LONG role);

// For a window procedure of our own: the answer to WM_GETOBJECT under
// `role`; 0 (the system's object) for another object than the client area,
// or when the library or the object cannot be had.
LRESULT AnswerWithRole(HWND window, WPARAM flags, LPARAM objectId, LONG role);

}  // namespace kl::win32
