// The licence text of the licence page, from a file of the medium: rich text
// (beginning "{\rtf") or plain text, both 8-bit in the system's code page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::wizard {

// The file's text for the rich-text box, as UTF-8; rich text stays rich
// text, for the box to format. No value when the file does not exist.
std::optional<std::string> ReadLicenceText(platform::FileSystem& files, std::string_view path);

}  // namespace kl::wizard
