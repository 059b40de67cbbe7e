// Runs the forms' handlers for the window procedures. No exception crosses
// a window procedure: an error a handler does not handle is shown as the
// default error message; "the program ends at once" ends the message loop
// and is raised again at the program's entry.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>

namespace kl::win32 {

class EventDispatcher {
public:
    void Dispatch(const std::function<void()>& handler, HWND owner);
    // Raises the pending end of the program, if a handler asked for it.
    void RethrowPending();

private:
    std::exception_ptr pending_;
};

}  // namespace kl::win32
