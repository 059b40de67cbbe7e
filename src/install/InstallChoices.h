// What the user chose in the wizard, copied once from its controls when the
// install phase starts. The install engine reads these values, never the
// controls.
#pragma once

#include <string>

#include "base/FileKind.h"

namespace kl::install {

struct InstallChoices {
    // Installation type of the client-server edition.
    bool server = false;
    bool client = false;

    // Shortcuts.
    bool addLinkToStart = false;
    bool addLinkToDeskTop = false;
    bool addLinkToQuickLaunch = false;

    // File kinds to associate with the product's programs.
    FileKindSet fileKinds;

    // The program group, relative to the Start-menu programs folder.
    std::string groupName;
    // The language chosen on the welcome page, as the list shows it.
    std::string language;

    bool operator==(const InstallChoices&) const = default;
};

}  // namespace kl::install
