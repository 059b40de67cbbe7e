// The keyboard of a form or a message dialog, taken as a dialog box takes
// it: Tab and Shift+Tab, the arrows, Enter for the default button, Escape
// for Cancel, Alt with an access key. Once a key is pressed, the window
// shows where the focus is and underlines the access keys.
#pragma once

#include <windows.h>

namespace kl::win32 {

// Handles one message of a message loop: such a key for `dialog` or one of
// its controls goes to it, any other message is translated and dispatched.
void DispatchToDialog(HWND dialog, MSG& msg);

}  // namespace kl::win32
