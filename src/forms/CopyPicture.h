// The picture of the progress window's step face: a sheet copied onto
// another, 36 by 36 pixels. Pixels outside the drawing have the colour of
// the bottom-left pixel, which a transparent picture does not paint.
#pragma once

#include "platform/Platform.h"

namespace kl::forms {

platform::Bitmap CopyPicture();

}  // namespace kl::forms
