/*
 * Turns rows of letters into pixels through a palette function. PictureFromRows builds a new
 * picture, and DrawRows paints over an existing one.
 */
#include "ui/PixelArt.h"

namespace kl::ui {

platform::Bitmap PictureFromRows(std::span<const std::string_view> rows, Palette colourOf) {
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    platform::Bitmap picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height))};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<std::size_t>(y * width + x)] =
                colourOf(x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.');
    return picture;
}

void DrawRows(platform::Bitmap& picture, int left, int top, std::span<const std::string_view> rows, Palette colourOf) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const int px = left + x, py = top + y;
            // Each pixel is clipped on its own, so a drawing partly outside the picture still
            // draws its inside part. Rows may differ in length here.
            if (rows[y][x] == '.' || px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            picture.pixels[static_cast<std::size_t>(py * picture.width + px)] = colourOf(rows[y][x]);
        }
}

}  // namespace kl::ui
