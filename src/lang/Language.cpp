/*
 * Maps section indexes to names and reads texts from the selected language file through the
 * profiles.
 */
#include "lang/Language.h"

#include "text/Path.h"

namespace kl::lang {

std::string_view SectionName(int section) {
    switch (section) {
        case COMMON:
            return "COMMON";
        case KORALINK:
            return "KORALINK";
        case MANAGER:
            return "MANAGER";
        case LOGBOOK:
            return "LOGBOOK";
        case SETUP:
            return "SETUP";
        case UNINSTALL:
            return "Uninstall";
        // Indexes 4 and 5, or any other, get an empty name, which GetLangStr answers with "?" plus
        // the key.
        default:
            return "";
    }
}

std::string Language::GetLangStr(std::string_view defaultText, std::string_view key, int section) const {
    if (BuiltIn()) return std::string(defaultText);
    std::string value;
    const std::string_view name = SectionName(section);
    if (langIni_ && !name.empty()) value = langIni_->ReadString(name, key, "");
    if (value.empty()) return "?" + std::string(key);
    return value;
}

void Language::Select(int index, std::string_view name, std::string_view sourceDir) {
    langIndex_ = index;
    // The previous file is dropped first, so a switch to the built-in language leaves none open.
    langIni_.reset();
    if (!BuiltIn()) langIni_.emplace(profiles_, text::JoinPath(sourceDir, name) + ".lng");
}

}  // namespace kl::lang
