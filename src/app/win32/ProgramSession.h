// What each of the two programs holds for its whole run: the common
// controls, and the real machine answering through the program's own
// message dialog. COM is entered by the machine's shell when first needed.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "app/win32/MessageDialog.h"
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
    RealMachine real_;
    Win32Dialogs dialogs_;
};

}  // namespace kl::win32
