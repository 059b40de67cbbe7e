/*
 * Gives a new colour to the 4-connected area around (x, y) that shares that pixel's colour. Each
 * popped seed fills its whole horizontal run. It then pushes one seed for each run of matching
 * pixels in the rows just above and below.
 */
#include "ui/FloodFill.h"

#include <vector>

namespace kl::ui {

void FloodFill(platform::Bitmap& picture, int x, int y, std::uint32_t color) {
    const int w = picture.width, h = picture.height;
    // Nothing happens for a start pixel outside the picture, or when the pixel buffer is shorter
    // than width times height.
    if (x < 0 || y < 0 || x >= w || y >= h || picture.pixels.size() < static_cast<std::size_t>(w) * h) return;
    const std::uint32_t surface = picture.At(x, y);
    // Without this check, filled pixels would still match the surface colour and be pushed again
    // forever.
    if (surface == color) return;
    auto at = [&](int px, int py) -> std::uint32_t& { return picture.pixels[static_cast<std::size_t>(py) * w + px]; };
    // Scan-line fill with an explicit stack: no recursion, whatever the size.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        // A seed may already have been filled by another run.
        if (at(px, py) != surface) continue;
        int left = px, right = px;
        while (left > 0 && at(left - 1, py) == surface) --left;
        while (right + 1 < w && at(right + 1, py) == surface) ++right;
        for (int i = left; i <= right; ++i) at(i, py) = color;
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int i = left; i <= right; ++i)
                if (at(i, ny) == surface && (i == left || at(i - 1, ny) != surface)) pending.push_back({i, ny});
        }
    }
}

}  // namespace kl::ui
