// The programs running, none of them closed: a window asked to close is
// named in the plan and counts as closed from then on, as it would be.
#pragma once

#include <set>

#include "preview/Plan.h"

namespace kl::preview {

class PreviewDesktop : public platform::Desktop {
public:
    PreviewDesktop(platform::Desktop& inner, Plan& plan) : inner_(inner), plan_(plan) {}

    // Reads.
    std::optional<std::vector<platform::ProcessEntry>> Processes() override { return inner_.Processes(); }
    std::vector<platform::TopWindow> TopWindows() override;
    bool WindowExists(std::uintptr_t handle) override { return !closed_.count(handle) && inner_.WindowExists(handle); }
    void BringToFront(std::uintptr_t handle) override { inner_.BringToFront(handle); }

    // Changes.
    void AskToClose(std::uintptr_t handle) override;

private:
    platform::Desktop& inner_;
    Plan& plan_;
    std::set<std::uintptr_t> closed_;
};

}  // namespace kl::preview
