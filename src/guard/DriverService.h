// The product's driver service is removed before the new files are copied,
// through the version library of the installation medium.
#pragma once

#include "install/InstallContext.h"

namespace kl::guard {

// The version library and its entry point that removes a service.
inline constexpr const char* kVersionLibrary = "krlnkf32.dll";
inline constexpr const char* kRemoveService = "RemoveService";
// The product's driver service, as the library expects its name: 8-bit,
// zero-terminated.
inline constexpr char kDriverService[] = "KlDrv32";

// True unless this is a client installation of the client-server edition,
// which leaves the service alone.
bool InstallsDriverService(const install::InstallContext& context);

// Loads the version library from the medium's folder and has it remove the
// driver service; what the library returns is not looked at. Does nothing
// for a client installation of the client-server edition. A library that
// cannot be loaded, or lacks the entry point, is named in the load-error
// message and the program ends (ui::EndProgram).
void RemoveDriverService(install::InstallContext& context);

}  // namespace kl::guard
