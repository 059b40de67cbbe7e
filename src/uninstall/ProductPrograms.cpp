/*
 * Stops the product before its files go, then removes its driver service and printer through the
 * product's own libraries. CloseRunningPrograms walks the product's window classes.
 * RemoveServiceAndPrinter finds each library's path in install.log, loads it and calls its
 * exported functions, and reports every step. The version library is called first because its
 * GetVer result is the platform code that the printer delete takes.
 */
#include "uninstall/ProductPrograms.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/Product.h"
#include "config/Environment.h"
#include "guard/DriverService.h"
#include "guard/RunningApps.h"
#include "registration/PrinterDriver.h"
#include "text/CaseFold.h"
#include "uninstall/HeldPath.h"

namespace kl::uninstall {
namespace {

constexpr const char* kGetVer = "GetVer";

// The library's path as install.log names it, while a file is there and the
// path lies where the installation may have put it.
std::optional<std::string> LibraryPath(platform::FileSystem& files, const Places& places, const InstallRecord& record,
                                       std::string_view name) {
    // The first line whose file name matches, ignoring case, and that passes every check wins; a
    // later line of the same name is tried only when earlier ones fail.
    for (const LogPath& line : record.files) {
        if (!text::TextEqual(NameOf(line.path), name) || RefusedForm(line.path)) continue;
        const Place place = PlaceOf(places, line.path, record.productVersion);
        if (place != Place::InstallDir && place != Place::SharedFolder) continue;
        // A line whose file cannot be opened from its place's folder, or that turns out to be a
        // link, is passed over rather than loaded.
        const HeldPath held = OpenHeld(files, PlaceFolder(places, place, line.path), line.path);
        if (held.entry && !IsLink(held.entry->Facts()) && files.FileExists(line.path)) return line.path;
    }
    return std::nullopt;
}

std::unique_ptr<platform::Library> LoadFromRecord(platform::Machine& machine, const Places& places,
                                                  const InstallRecord& record, const char* name, std::string_view step,
                                                  RemovalReport& report) {
    const std::optional<std::string> path = LibraryPath(machine.files, places, record, name);
    // No path means no load is tried; either failure is reported as the library not being there.
    std::unique_ptr<platform::Library> library = path ? machine.libraries.Load(*path) : nullptr;
    if (!library) report.Add(Outcome::Skipped, std::string(step), std::string(name) + " is not there");
    return library;
}

}  // namespace

Closing CloseRunningPrograms(platform::Desktop& desktop, const std::function<bool()>& agree) {
    bool asked = false;
    for (const std::string_view className : guard::kProductWindowClasses) {
        const std::optional<std::uintptr_t> window = guard::FindProductWindow(desktop, className);
        if (!window) continue;
        // Agreement is asked only when a window is actually found, and only once; a refusal stops
        // the pass before any window is touched.
        if (!asked && !agree()) return Closing::Refused;
        asked = true;
        desktop.BringToFront(*window);
        desktop.AskToClose(*window);
        // If the window is still there right after the close request, the pass stops and the
        // remaining classes are not looked at.
        if (desktop.WindowExists(*window)) return Closing::StillRunning;
    }
    return Closing::Closed;
}

void RemoveServiceAndPrinter(platform::Machine& machine, const Places& places, const InstallRecord& record,
                             RemovalReport& report) {
    // Stays kWin2000 when the version library is absent or GetVer gives no result.
    std::intptr_t platformCode = config::kWin2000;
    const std::string service = std::string("driver service ") + guard::kDriverService;
    if (auto library = LoadFromRecord(machine, places, record, product::kVersionLibrary, service, report)) {
        if (const auto code = library->Call(kGetVer, {})) platformCode = *code;
        // The service name reaches the library as a pointer carried in an integer argument.
        const std::array<std::intptr_t, 1> arguments = {reinterpret_cast<std::intptr_t>(guard::kDriverService)};
        // An empty result from Call is read as the function being absent from the library.
        if (library->Call(guard::kRemoveService, arguments))
            report.Add(Outcome::Removed, service);
        else
            report.Add(Outcome::Skipped, service, std::string(guard::kRemoveService) + " is missing");
    }
    const std::string printer = "printer";
    if (auto library = LoadFromRecord(machine, places, record, product::kPrinterLibrary, printer, report)) {
        const std::array<std::intptr_t, 1> arguments = {platformCode};
        if (library->Call(registration::kPrinterDelete, arguments))
            report.Add(Outcome::Removed, printer);
        else
            report.Add(Outcome::Skipped, printer, std::string(registration::kPrinterDelete) + " is missing");
    }
}

}  // namespace kl::uninstall
