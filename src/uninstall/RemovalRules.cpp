/*
 * Decides from a logged path's form and place whether it may be removed. A form refusal comes
 * first and its reason wins.
 */
#include "uninstall/RemovalRules.h"

namespace kl::uninstall {

std::optional<std::string> RefusalOf(std::string_view path, Place place, bool folder) {
    if (const auto refused = RefusedForm(path)) return refused;
    // InstallDir allows files and folders, ProgramGroup only folders, the shortcut and shared
    // places only files, and Elsewhere nothing.
    switch (place) {
        case Place::InstallDir:
            return std::nullopt;
        case Place::ProgramGroup:
            if (folder) return std::nullopt;
            break;
        case Place::GroupShortcut:
        case Place::ProductShortcut:
        case Place::SharedFolder:
            if (!folder) return std::nullopt;
            break;
        case Place::Elsewhere:
            break;
    }
    return "outside the places of the installation";
}

}  // namespace kl::uninstall
