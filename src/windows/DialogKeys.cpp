/*
 * Lets the dialog's keyboard handling claim each message first; what it declines is translated and
 * dispatched as usual.
 */
#include "windows/DialogKeys.h"

namespace kl::win32 {

void DispatchToDialog(HWND dialog, MSG& msg) {
    const bool key = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    // Clearing the hide flags makes the focus rectangle and access-key underlines show from the
    // first key on.
    if (key && (msg.hwnd == dialog || IsChild(dialog, msg.hwnd)))
        SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    if (IsDialogMessageW(dialog, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace kl::win32
