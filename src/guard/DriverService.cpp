/*
 * Removes the product's driver service through an entry point of the version library, and decides
 * when an installation needs that; a library or entry point that cannot be found ends the program.
 */
#include "guard/DriverService.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Product.h"
#include "lang/MessageDialog.h"
#include "base/EndProgram.h"

namespace kl::guard {
namespace {

[[noreturn]] void EndWithLoadError(const lang::Language& language, std::string_view name) {
    throw EndProgram(lang::LoadErrorText(language, name));
}

}  // namespace

// False only for a client-server installation that is not the server.
bool InstallsDriverService(bool clientServer, bool server) { return !clientServer || server; }

void RemoveDriverService(platform::Machine& machine, const lang::Language& language, const std::string& libraryPath) {
    const auto library = machine.libraries.Load(libraryPath);
    if (!library) EndWithLoadError(language, product::kVersionLibrary);
    if (!library->HasEntry(kRemoveService)) EndWithLoadError(language, kRemoveService);
    // The single argument is the address of the zero-terminated service name, passed as an
    // integer.
    const std::array<std::intptr_t, 1> arguments = {reinterpret_cast<std::intptr_t>(kDriverService)};
    library->Call(kRemoveService, arguments);
}

}  // namespace kl::guard
