/*
 * Forwards AskToClose to the wrapped desktop, taking the window's title first, and throws
 * ProgramStayedOpen with that title when the window still exists.
 */
#include "unattended/VerifiedClosing.h"

namespace kl::unattended {

void VerifiedClosing::AskToClose(std::uintptr_t handle) {
    std::string title;
    for (const platform::TopWindow& window : desktop_.TopWindows())
        if (window.handle == handle) title = window.title;
    desktop_.AskToClose(handle);
    if (desktop_.WindowExists(handle)) throw ProgramStayedOpen{title};
}

}  // namespace kl::unattended
