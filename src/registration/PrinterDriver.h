// The product's virtual printer, removed before the files are copied and
// installed at the end, through the printer setup library of the
// installation medium. One load of the library serves both calls.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lang/Language.h"
#include "platform/Platform.h"
#include "base/EndProgram.h"
#include "ui/Application.h"

namespace kl::registration {

inline constexpr const char* kPrinterDelete = "PrinterDelete";
inline constexpr const char* kPrinterInstall = "PrinterInstall";

// Holds the printer setup library from the removal of the old printer to
// the installation of the new one.
class PrinterSetup {
public:
    PrinterSetup(platform::Machine& machine, const lang::Language& language) : machine_(machine), language_(language) {}

    // Loads the library from `libraryPath` and has it delete the product's
    // printer; the library stays loaded. A library that cannot be loaded, or
    // a missing entry point, ends the program (EndProgram) with the
    // load-error message: the library's for the stock box, the entry's for
    // the localized dialog.
    void RemovePrinterDriver(const std::string& libraryPath, int platformCode);

    // Has the loaded library install the product's printer, handing it the
    // application object, the platform code and the open language file (null
    // while the built-in language is selected). A missing entry point ends
    // the program with its load-error message; a failure reported by the
    // library ends it without one (EndProgram either way). Throws std::logic_error when the library was never loaded.
    void InstallPrinterDriver(const ui::Application& application, int platformCode);

    // Releases the library.
    void Release() { library_.reset(); }

    bool Loaded() const { return library_ != nullptr; }

private:
    [[noreturn]] void EndWithMissingEntry(std::string_view entry);

    platform::Machine& machine_;
    const lang::Language& language_;
    std::unique_ptr<platform::Library> library_;
};

}  // namespace kl::registration
