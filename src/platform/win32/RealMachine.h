// The real machine: one of each part of the seam over the Win32 API. The
// message dialogs are UI and come from the program; Machine() joins them.
#pragma once

#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Libraries.h"
#include "platform/win32/Win32Profiles.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32System.h"

namespace kl::win32 {

struct RealMachine {
    Win32Registry registry;
    Win32Profiles profiles;
    Win32FileSystem files;
    Win32Shell shell;
    Win32Libraries libraries;
    Win32System system;
    Win32Desktop desktop;

    platform::Machine Machine(platform::Dialogs& dialogs) {
        return {registry, profiles, files, shell, libraries, system, desktop, dialogs};
    }
};

}  // namespace kl::win32
