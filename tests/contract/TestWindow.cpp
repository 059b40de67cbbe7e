#include "TestWindow.h"

#include <stdexcept>

#include "platform/win32/WideText.h"

namespace kl::contract {
namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TestWindow::TestWindow(std::string_view className, std::string_view title) : className_(win32::Widen(className)) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className_.c_str();
    if (!RegisterClassW(&windowClass)) throw std::runtime_error("cannot register the window class");
    window_ = CreateWindowExW(0, className_.c_str(), win32::Widen(title).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window_) {
        UnregisterClassW(className_.c_str(), windowClass.hInstance);
        throw std::runtime_error("cannot create the window");
    }
}

TestWindow::~TestWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
}

}  // namespace kl::contract
