// Which lines of install.log the uninstaller acts on: a path of plain form
// in one of the installation's own places. install.log is read as
// untrusted input: an edited line must not lead the removal anywhere else.
// That the path reaches its place without a link is checked as it is
// opened, on the handles that remove it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uninstall/Places.h"

namespace kl::uninstall {

// Why the logged file or folder `path`, lying in `place`, may not be
// removed; no value when it may.
std::optional<std::string> RefusalOf(std::string_view path, Place place, bool folder);

}  // namespace kl::uninstall
