// The product's driver service is removed before the new files are copied,
// through the version library of the installation medium.
#pragma once

#include <string>

#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::guard {

// The version library's entry point that removes a service.
inline constexpr const char* kRemoveService = "RemoveService";
// The product's driver service, as the library expects its name: 8-bit,
// zero-terminated.
inline constexpr char kDriverService[] = "KlDrv32";

// True unless this is a client installation of the client-server edition,
// which leaves the service alone.
bool InstallsDriverService(bool clientServer, bool server);

// Loads the version library from `libraryPath` and has it remove the driver
// service; what the library returns is not looked at. A library that cannot
// be loaded, or lacks the entry point, ends the program (EndProgram) with
// the load-error message that names it.
void RemoveDriverService(platform::Machine& machine, const lang::Language& language, const std::string& libraryPath);

}  // namespace kl::guard
