// Small pictures drawn in the source as rows of letters, one letter a pixel,
// each letter standing for a colour of a palette.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/Platform.h"

namespace kl::ui {

using Palette = std::uint32_t (*)(char letter);

// A picture as wide as the first row and as high as there are rows.
platform::Bitmap PictureFromRows(std::span<const std::string_view> rows, Palette colourOf);

// Draws `rows` onto `picture` with their top-left corner at (left, top);
// a '.' leaves its pixel as it is, and nothing is drawn outside the picture.
void DrawRows(platform::Bitmap& picture, int left, int top, std::span<const std::string_view> rows, Palette colourOf);

}  // namespace kl::ui
