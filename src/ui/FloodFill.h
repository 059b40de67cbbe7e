// Surface fill of a picture: the area connected to a pixel whose colour
// equals that pixel's colour takes a new colour. Used to give the pictures
// of the backdrop the backdrop's colour.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace kl::ui {

void FloodFill(platform::Bitmap& picture, int x, int y, std::uint32_t color);

}  // namespace kl::ui
