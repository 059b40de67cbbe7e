// A plain top-level window of the test process, of a window class of its
// own, for tests that look for windows on the desktop. It lives on the
// thread that made it: a message sent from that thread reaches its window
// procedure at once, which destroys the window on WM_CLOSE.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kl::contract {

class TestWindow {
public:
    TestWindow(std::string_view className, std::string_view title);
    // Destroys the window when it is still there, then drops its class.
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(window_); }

private:
    std::wstring className_;
    HWND window_ = nullptr;
};

}  // namespace kl::contract
