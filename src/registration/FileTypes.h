// The associations of the product's document files with the programs that
// open them, for the kinds the user ticked: under HKEY_CLASSES_ROOT the
// extension, its ProgID with a description and an open command; under
// HKEY_LOCAL_MACHINE a value in the system's list of extensions. Kinds not
// ticked are left as they are.
#pragma once

#include <string>
#include <string_view>

#include "install/InstallChoices.h"
#include "platform/Platform.h"

namespace kl::registration {

// Under HKEY_LOCAL_MACHINE: the system's list of extensions, a value for each.
inline constexpr std::string_view kExtensionListKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions";

// Which kinds the product registers: those ticked, voice messages only in
// the voice edition, remote-control scripts only where the script editor is
// installed (the voice edition outside client-server, and the client-server
// server).
struct FileTypeRules {
    const install::InstallChoices& choices;
    bool voiceVersion;
    bool clientServer;
};

// Writes every class entry before the first extension-list value, the
// programs in `installDir`. A registry write that fails is a
// platform::SystemError; rows not reached stay unregistered.
void RegisterFileTypes(platform::Machine& machine, const std::string& installDir, const FileTypeRules& rules);

}  // namespace kl::registration
