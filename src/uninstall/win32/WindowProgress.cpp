/*
 * Shows the removal's progress in the uninstaller's form. Each call changes the form and then runs
 * Repaint, which handles the waiting messages so the window stays drawn while the removal keeps
 * the thread busy.
 */
#include "uninstall/win32/WindowProgress.h"

namespace kl::win32 {

void WindowProgress::Open(std::string_view caption) {
    form_.SetCaption(std::string(caption));
    // The window is made on the first Open and kept, so a later Open reuses it.
    if (!window_) window_ = std::make_unique<FormWindow>(form_, dispatcher_);
    form_.Show();
    SetForegroundWindow(window_->Handle());
    Repaint();
}

void WindowProgress::ShowStatus(std::string_view text) {
    form_.StatusLabel.SetCaption(std::string(text));
    Repaint();
}

void WindowProgress::ShowProgress(std::size_t done, std::size_t total) {
    // Shown in percent: done 3 of total 12 gives 25; a total of zero shows a full bar rather than
    // dividing by zero.
    form_.ProgressBar.SetPosition(total == 0 ? 100 : static_cast<int>(done * 100 / total));
    Repaint();
}

void WindowProgress::Close() {
    form_.Hide();
    Repaint();
}

// Handles the messages that wait (painting among them), without waiting
// for more.
void WindowProgress::Repaint() {
    if (!window_) return;
    UpdateWindow(window_->Handle());
    MSG msg;
    // PeekMessage with PM_REMOVE takes only what is already queued and returns when the queue is
    // empty, so this never blocks.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace kl::win32
