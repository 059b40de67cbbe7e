/*
 * Catches what a handler throws: the end of the program is kept for RethrowPending and quits the
 * message loop, and other standard exceptions show their text in an error box.
 */
#include "windows/EventDispatcher.h"

#include <utility>

#include "platform/win32/WideText.h"
#include "base/EndProgram.h"
#include "ui/Application.h"

namespace kl::win32 {

void EventDispatcher::Dispatch(const std::function<void()>& handler, HWND owner) {
    // Handlers are skipped once an end is pending.
    if (!handler || pending_) return;
    try {
        handler();
    } catch (const EndProgram&) {
        pending_ = std::current_exception();
        PostQuitMessage(1);
    } catch (const std::exception& e) {
        MessageBoxW(owner, Widen(e.what()).c_str(), L"Error", MB_OK | MB_ICONERROR);
    }
}

void EventDispatcher::RethrowPending() {
    if (pending_) std::rethrow_exception(std::exchange(pending_, nullptr));
}

}  // namespace kl::win32
