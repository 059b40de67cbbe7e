// The folders of a machine that belong to Windows or that every program or
// user shares. No installation may take one of them as its own folder: the
// product's removal would take their contents with it.
//
// Each folder is asked of the shell and of the registry alike, and every
// answer is kept: a 32-bit program on 64-bit Windows sees Program Files
// under two names, and one source may know a folder the other lacks.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kl::config {

struct WindowsFolders {
    // The Windows folder: nothing in it or below it is any product's own.
    std::vector<std::string> windows;
    // Program Files and Common Files in both views, ProgramData, the user
    // profiles with their known folders (Desktop, Documents, Downloads,
    // Music, Pictures, Videos, Favorites, AppData) for the current user and
    // for all users, and the Start menu with its Programs folder. A folder
    // below one of them may be a product's own.
    std::vector<std::string> shared;
};

// The folders as the machine names them now, each a normal path
// (text::NormalPath), none empty.
WindowsFolders FindWindowsFolders(platform::Machine& machine);

}  // namespace kl::config
