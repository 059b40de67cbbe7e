// The product's virtual printer, removed before the files are copied and
// installed at the end, through the printer setup library of the
// installation medium. One load of the library serves both calls.
#pragma once

#include <memory>

#include "install/InstallContext.h"
#include "platform/Platform.h"
#include "ui/Application.h"

namespace kl::registration {

inline constexpr const char* kPrinterLibrary = "klprtstp.dll";
inline constexpr const char* kPrinterDelete = "PrinterDelete";
inline constexpr const char* kPrinterInstall = "PrinterInstall";

// Holds the printer setup library from the removal of the old printer to
// the installation of the new one.
class PrinterSetup {
public:
    // Shows its status, loads the library from the medium's folder and has
    // it delete the product's printer; the library stays loaded. A library
    // that cannot be loaded is named in a stock error dialog, a missing
    // entry point in the localized one; either ends the program
    // (ui::EndProgram).
    void RemovePrinterDriver(install::InstallContext& context);

    // Shows its status and has the loaded library install the product's
    // printer, handing it the application object, the platform code and the
    // open language file (null while the built-in language is selected),
    // then releases the library. A missing entry point is named in the
    // localized error dialog and ends the program; a failure reported by
    // the library ends it without a message (ui::EndProgram either way).
    // Throws std::logic_error when the library was never loaded.
    void InstallPrinterDriver(install::InstallContext& context, const ui::Application& application);

    bool Loaded() const { return library_ != nullptr; }

private:
    std::unique_ptr<platform::Library> library_;
};

}  // namespace kl::registration
