// The backdrop: a borderless window over the whole screen in the backdrop
// colour, with the product's logo at the top left and the fax picture at the
// bottom, all three as the resource library beside the program has them.
// It is laid out in the screen's pixels; its pictures, made for 96 DPI, are
// stretched to the screen's DPI.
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

private:
    // A length of the 96-DPI design on the screen.
    int Scaled(int length) const { return length * screenDpi_ / 96; }
    int screenDpi_;
};

}  // namespace kl::forms
