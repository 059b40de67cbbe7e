// The associations of the product's document files with the programs that
// open them, for the kinds the user ticked: under HKEY_CLASSES_ROOT the
// extension, its ProgID with a description and an open command; under
// HKEY_LOCAL_MACHINE a value in the system's list of extensions. Kinds not
// ticked are left as they are.
#pragma once

#include "install/InstallContext.h"

namespace kl::registration {

// Announces itself on the progress window, then writes every class entry
// before the first extension-list value. A registry write that fails is a
// platform::SystemError; rows not reached stay unregistered.
void RegisterFileTypes(install::InstallContext& context);

}  // namespace kl::registration
