// The 16 by 16 pictures of the product's seven file kinds, shown in the
// file-type table of the wizard. Pixels outside the drawing have the colour
// of the bottom-left pixel, which a transparent picture does not paint.
#pragma once

#include <cstdint>

#include "base/FileKind.h"
#include "platform/Platform.h"

namespace kl::wizard {

inline constexpr int kIconSize = 16;
inline constexpr std::uint32_t kIconBackground = 0xFF00FF;  // magenta, never drawn

platform::Bitmap FileTypeIcon(FileKind kind);

}  // namespace kl::wizard
