// The desktop of an unattended run: a running program of the product that
// was asked to close and is still there ends the run, since nobody can be
// asked what to do about it and its files cannot be replaced safely.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace kl::unattended {

// Thrown when a program of the product did not close when asked.
struct ProgramStayedOpen {
    std::string title;
};

class VerifiedClosing : public platform::Desktop {
public:
    explicit VerifiedClosing(platform::Desktop& desktop) : desktop_(desktop) {}

    std::optional<std::vector<platform::ProcessEntry>> Processes() override { return desktop_.Processes(); }
    std::vector<platform::TopWindow> TopWindows() override { return desktop_.TopWindows(); }
    bool WindowExists(std::uintptr_t handle) override { return desktop_.WindowExists(handle); }
    void BringToFront(std::uintptr_t handle) override { desktop_.BringToFront(handle); }
    // Asks the window to close; throws ProgramStayedOpen when it is still there.
    void AskToClose(std::uintptr_t handle) override;

private:
    platform::Desktop& desktop_;
};

}  // namespace kl::unattended
