#include "forms/MainForm.h"

#include "base/Product.h"
#include "config/SetupConfig.h"
#include "text/CaseFold.h"
#include "text/Path.h"
#include "ui/FloodFill.h"

namespace kl::forms {

bool IsClientServerMarker(const std::optional<std::string>& marker) {
    return marker && text::ToLower(*marker) == "clientserver";
}

TMainForm::TMainForm(platform::Machine& machine)
    : ui::Form("TMainForm", ui::FormStyle::Backdrop, machine.system.ScreenWidth(), machine.system.ScreenHeight()),
      machine_(machine) {
    color = kBackdropColor;
}

void TMainForm::FormCreate(const std::string& sourceDir) {
    auto library = machine_.libraries.Load(text::JoinPath(sourceDir, product::kResourceLibrary));
    if (!library) return;

    if (auto text = library->StringResource(110))
        color = static_cast<std::uint32_t>(config::ParseInt32(*text).value_or(kBackdropColor));
    const bool clientServer = IsClientServerMarker(library->StringResource(103));

    // Each picture's background takes the backdrop colour.
    auto place = [&](ui::Control& image, const char* name) {
        auto picture = library->BitmapResource(name);
        if (!picture) return false;
        ui::FloodFill(*picture, 0, 0, color);
        ui::Rect r = image.Bounds();
        r.width = picture->width;
        r.height = picture->height;
        image.SetBounds(r);
        image.SetPicture(std::move(*picture));
        return true;
    };
    place(LogoImg, "LEFTUP");
    if (place(FaxImg, "DOWNRIGHT")) {
        const ui::Rect r = FaxImg.Bounds();
        const int left = clientServer ? 0 : ClientWidth() - r.width;
        FaxImg.SetBounds({left, ClientHeight() - r.height - 8, r.width, r.height});
    }
}

}  // namespace kl::forms
