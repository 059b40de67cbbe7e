// The backdrop: a borderless window over the whole screen in the backdrop
// colour, with the product's logo at the top left and the fax picture at the
// bottom, both taken from the resource library beside the program.
#pragma once

#include <cstdint>

#include "platform/Platform.h"
#include "ui/Form.h"

namespace kl::forms {

inline constexpr std::uint32_t kBackdropColor = 6697728;  // red 0, green 51, blue 102

// The edition marker of the resource library: string 103 reading
// "clientserver" in any letter case.
bool IsClientServerMarker(const std::optional<std::string>& marker);

class TMainForm : public ui::Form {
public:
    explicit TMainForm(platform::Machine& machine);

    // Colour and pictures from res.dll; a missing library leaves the plain
    // backdrop, not reported.
    void FormCreate(const std::string& sourceDir);

    ui::Control LogoImg{*this, "LogoImg", ui::ControlKind::Picture, {0, 12, 0, 0}};
    ui::Control FaxImg{*this, "FaxImg", ui::ControlKind::Picture, {0, 0, 0, 0}};

private:
    platform::Machine& machine_;
};

}  // namespace kl::forms
