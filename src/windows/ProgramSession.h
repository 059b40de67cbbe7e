// What each of the two programs holds for its whole run: COM, the common
// controls, and the real machine answering through the program's own
// message dialog. COM is entered at the start, not at the first link: a
// screen reader may ask a window for its accessible object at any time, and
// that answer is made on the window's thread through COM.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "windows/MessageDialog.h"
#include "platform/win32/ComScope.h"
#include "platform/win32/RealMachine.h"

namespace kl::win32 {

class ProgramSession {
public:
    ProgramSession() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
    }
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    RealMachine& Real() { return real_; }
    platform::Machine Machine() { return real_.Machine(dialogs_); }

private:
    ComScope com_;
    RealMachine real_;
    Win32Dialogs dialogs_;
};

}  // namespace kl::win32
