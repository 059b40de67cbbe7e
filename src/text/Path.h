// Windows paths as text.
#pragma once

#include <string>
#include <string_view>

namespace kl::text {

// `folder` and `name` joined by one backslash, as given: a folder that ends
// in a backslash gives two.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace kl::text
