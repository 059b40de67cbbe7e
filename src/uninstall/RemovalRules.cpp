#include "uninstall/RemovalRules.h"

#include <algorithm>

namespace kl::uninstall {

bool RemovalRules::InLoggedGroup(std::string_view path) const {
    const std::string parent = ParentOf(path);
    return std::any_of(record_.folders.begin(), record_.folders.end(), [&](const LogPath& folder) {
        return SamePath(WithoutFinalBackslash(folder.path), parent) &&
               PlaceOf(places_, parent, record_.productVersion) == Place::ProgramGroup;
    });
}

std::optional<std::string> RemovalRules::Refusal(std::string_view path, Place place, bool folder) const {
    if (const auto refused = RefusedForm(path)) return refused;
    switch (place) {
        case Place::InstallDir:
            if (PassesThroughLink(files_, places_.installDir, path))
                return "leads out of the install folder through a link";
            return std::nullopt;
        case Place::ProgramGroup:
            if (!folder) return "outside the places of the installation";
            return PassesThroughLink(files_, places_.programsDir, path)
                       ? std::optional<std::string>("leads out of the Programs folder through a link")
                       : std::nullopt;
        case Place::GroupShortcut:
            if (folder || !InLoggedGroup(path)) return "outside the places of the installation";
            return PassesThroughLink(files_, places_.programsDir, path)
                       ? std::optional<std::string>("leads out of the Programs folder through a link")
                       : std::nullopt;
        case Place::ProductShortcut:
        case Place::SharedFolder:
            if (folder) return "outside the places of the installation";
            return std::nullopt;
        case Place::Elsewhere:
            break;
    }
    return "outside the places of the installation";
}

}  // namespace kl::uninstall
