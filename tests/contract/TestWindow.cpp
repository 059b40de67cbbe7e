/*
 * Gives each TestWindow a real top-level window owned by a thread of its own. The constructor
 * starts RunWindow and blocks on a promise until that thread reports the handle, or null, so the
 * handle is known before the constructor returns. The thread registers the class, creates the
 * window and pumps messages until WM_DESTROY posts the quit message. The destructor brings that
 * about by posting WM_CLOSE, then joins the thread.
 */
#include "TestWindow.h"

#include <future>
#include <stdexcept>

#include "platform/win32/WideText.h"

namespace kl::contract {
namespace {

// WM_CLOSE destroys the window and WM_DESTROY ends the pump loop; every other message gets default
// handling.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The window's thread: makes the window, hands its handle over (none when
// it cannot be made), and pumps its messages until it is destroyed.
void RunWindow(const std::wstring& className, const std::wstring& title, std::promise<HWND> made) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className.c_str();
    // A failed registration still fulfils the promise with null, or the constructor would wait on
    // the future forever.
    if (!RegisterClassW(&windowClass)) {
        made.set_value(nullptr);
        return;
    }
    const HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    // The handle is set before pumping so the constructor wakes while the loop runs; a null handle
    // skips the loop but still unregisters the class.
    made.set_value(window);
    if (window) {
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    }
    UnregisterClassW(className.c_str(), windowClass.hInstance);
}

}  // namespace

TestWindow::TestWindow(std::string_view className, std::string_view title) {
    std::promise<HWND> made;
    std::future<HWND> window = made.get_future();
    thread_ = std::thread(RunWindow, win32::Widen(className), win32::Widen(title), std::move(made));
    window_ = window.get();
    // Null means the thread has already returned, so this join cannot block.
    if (!window_) {
        thread_.join();
        throw std::runtime_error("cannot create the window");
    }
}

TestWindow::~TestWindow() {
    // IsWindow skips the post when the window is already gone, for example after a test sent
    // WM_CLOSE itself; its thread has then left the loop and join returns.
    if (IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
}

}  // namespace kl::contract
