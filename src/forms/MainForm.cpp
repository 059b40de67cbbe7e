/*
 * Creates the full-screen backdrop and, in FormCreate, places the product's logo and fax pictures
 * on it. Each picture's background is filled with the backdrop colour, and its position and size
 * are passed through Scaled.
 */
#include "forms/MainForm.h"

#include "ui/FloodFill.h"

namespace kl::forms {

TMainForm::TMainForm(platform::Machine& machine)
    : ui::Form("TMainForm", ui::FormStyle::Backdrop, machine.system.ScreenWidth(), machine.system.ScreenHeight()),
      screenDpi_(machine.system.ScreenDpi()) {
    color = kBackdropColor;
}

void TMainForm::FormCreate(const config::ProductResources& resources) {
    // This must happen before place runs, because the flood fill uses the final colour.
    if (resources.backdropColor) color = *resources.backdropColor;

    // Each picture's background takes the backdrop colour.
    auto place = [&](ui::Control& image, std::optional<platform::Bitmap> picture) {
        if (!picture) return false;
        // The fill starts at the top-left pixel, so only the background region touching that
        // corner takes the backdrop colour.
        ui::FloodFill(*picture, 0, 0, color);
        ui::Rect r = image.Bounds();
        r.left = Scaled(r.left);
        r.top = Scaled(r.top);
        // The size comes from the picture itself, not from the control's design bounds.
        r.width = Scaled(picture->width);
        r.height = Scaled(picture->height);
        image.SetBounds(r);
        image.stretchPicture = true;
        image.SetPicture(std::move(*picture));
        return true;
    };
    place(LogoImg, resources.logo);
    if (place(FaxImg, resources.fax)) {
        const ui::Rect r = FaxImg.Bounds();
        // The fax picture sits 8 scaled units above the bottom edge: at the left for
        // client-server, otherwise flush right. For example, a client width of 800 and a picture
        // width of 100 put it at left 700.
        const int left = resources.clientServer ? 0 : ClientWidth() - r.width;
        FaxImg.SetBounds({left, ClientHeight() - r.height - Scaled(8), r.width, r.height});
    }
}

}  // namespace kl::forms
