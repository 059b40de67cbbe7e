// A plain top-level window of the test process, of a window class of its
// own, for tests that look for windows on the desktop. It lives on a thread
// of its own that pumps its messages, as another program's window would: a
// message sent to it is handled there, and WM_CLOSE destroys it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

namespace kl::contract {

class TestWindow {
public:
    TestWindow(std::string_view className, std::string_view title);
    // Closes the window when it is still there and waits for its thread.
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    std::uintptr_t Handle() const { return reinterpret_cast<std::uintptr_t>(window_); }

private:
    std::thread thread_;
    HWND window_ = nullptr;
};

}  // namespace kl::contract
