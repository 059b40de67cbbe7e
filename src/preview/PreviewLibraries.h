// The product's libraries, loaded from the machine, whose calls that change
// the machine are named in the plan and not made: what a library does is
// beyond the preview. Such a call answers 1, as a library does that did
// what it was asked. The version library's GetVer, which only tells the
// version of Windows, is made.
#pragma once

#include "preview/Plan.h"

namespace kl::preview {

class PreviewLibraries : public platform::Libraries {
public:
    PreviewLibraries(platform::Libraries& inner, Plan& plan) : inner_(inner), plan_(plan) {}

    std::unique_ptr<platform::Library> Load(std::string_view path) override;

private:
    platform::Libraries& inner_;
    Plan& plan_;
};

}  // namespace kl::preview
