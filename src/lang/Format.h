// Language texts are untrusted input, yet several of them are format strings
// ("cTitle1", "msgLoadError"...). FormatText substitutes "%s" from the given
// arguments, in order, and "%%" by "%"; every other placeholder, and any "%s"
// beyond the arguments, stays as literal text. No printf-family call ever sees
// a translated text as its format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kl::lang {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace kl::lang
