// The backdrop: a borderless window over the whole screen in the backdrop
// colour, with the product's logo at the top left and the fax picture at the
// bottom, all three as the resource library beside the program has them.
#pragma once

#include <cstdint>

#include "config/ProductResources.h"
#include "platform/Platform.h"
#include "ui/Form.h"

namespace kl::forms {

inline constexpr std::uint32_t kBackdropColor = 6697728;  // red 0, green 51, blue 102

class TMainForm : public ui::Form {
public:
    explicit TMainForm(platform::Machine& machine);

    // Colour and pictures of the resource library; without them the plain
    // backdrop, not reported.
    void FormCreate(const config::ProductResources& resources);

    ui::Control LogoImg{*this, "LogoImg", ui::ControlKind::Picture, {0, 12, 0, 0}};
    ui::Control FaxImg{*this, "FaxImg", ui::ControlKind::Picture, {0, 0, 0, 0}};
};

}  // namespace kl::forms
