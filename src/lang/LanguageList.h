// The languages offered on the welcome page: the built-in one when it is the
// default, and one item per language file "<name>.lng" beside the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::lang {

// The item a language file gives: its name with the four characters from
// its first "." removed ("English.lng" gives "English").
std::string LanguageItemOf(std::string_view fileName);

// The items of the language list, unsorted. When no language file exists
// and the default is not the built-in language, the built-in language is
// offered all the same, so the wizard always has texts.
std::vector<std::string> FillLanguageList(platform::FileSystem& files, std::string_view sourceDir,
                                          std::string_view defaultLanguage);

}  // namespace kl::lang
