// The application object: its title, and the request to end the message loop.
#pragma once

#include <string>

namespace kl::ui {

class Application {
public:
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // Asks the message loop to end; the loop checks this after each message.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Switched off by a failed start-up: the backdrop is then never shown.
    bool showMainForm = true;
    // What the program answers when it ends: 4 after an installation that
    // did not complete.
    int exitCode = 0;

private:
    std::string title_;
    bool terminated_ = false;
};

}  // namespace kl::ui
