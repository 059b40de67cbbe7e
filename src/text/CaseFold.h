// Comparing texts the way sorted lists and profile names do: without regard to
// letter case, for ASCII and Cyrillic letters alike.
#pragma once

#include <string>
#include <string_view>

namespace kl::text {

// Lower-case form of a UTF-8 text (ASCII and Cyrillic letters).
std::string ToLower(std::string_view text);
bool TextEqual(std::string_view a, std::string_view b);
bool TextLess(std::string_view a, std::string_view b);

}  // namespace kl::text
