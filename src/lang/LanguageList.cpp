/*
 * Turns the language files found by a mask search into list items, adding the built-in language
 * when it is the default or as the fallback.
 */
#include "lang/LanguageList.h"

#include "base/Product.h"
#include "text/CaseFold.h"

namespace kl::lang {

std::string LanguageItemOf(std::string_view fileName) {
    std::string item(fileName);
    const auto dot = item.find('.');
    if (dot != std::string::npos) item.erase(dot, 4);
    return item;
}

std::vector<std::string> FillLanguageList(platform::FileSystem& files, std::string_view sourceDir,
                                          std::string_view defaultLanguage) {
    std::vector<std::string> items;
    // The default is compared case-insensitively, so "Russian" and "RUSSIAN" both put the built-in
    // language first.
    const bool builtInDefault = text::ToLower(defaultLanguage) == "russian";
    if (builtInDefault) items.emplace_back(product::kBuiltInLanguage);
    for (const platform::FoundEntry& entry : files.Find(std::string(sourceDir) + "\\*.lng")) {
        if (entry.attributes & platform::attr::Directory) continue;
        std::string item = LanguageItemOf(entry.name);
        // A file name giving an empty item, such as ".lng", is skipped.
        if (!item.empty()) items.push_back(std::move(item));
    }
    if (items.empty()) items.emplace_back(product::kBuiltInLanguage);
    return items;
}

}  // namespace kl::lang
