/*
 * Loads the printer setup library in RemovePrinterDriver and keeps it in library_ for
 * InstallPrinterDriver, which must come later. Each call checks its entry point first and ends the
 * program through EndProgram on a missing library, a missing entry or a failed install.
 */
#include "registration/PrinterDriver.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Product.h"
#include "lang/MessageDialog.h"

namespace kl::registration {
namespace {

template <class Object>
std::intptr_t Address(const Object* object) {
    // The library takes pointers as integer arguments beside plain numbers.
    return reinterpret_cast<std::intptr_t>(object);
}

}  // namespace

void PrinterSetup::EndWithMissingEntry(std::string_view entry) {
    throw EndProgram(lang::LoadErrorText(language_, entry));
}

void PrinterSetup::RemovePrinterDriver(const std::string& libraryPath, int platformCode) {
    library_ = machine_.libraries.Load(libraryPath);
    if (!library_) throw EndProgram(lang::LoadErrorText(language_, product::kPrinterLibrary), EndProgram::Box::Stock);
    if (!library_->HasEntry(kPrinterDelete)) EndWithMissingEntry(kPrinterDelete);
    const std::array<std::intptr_t, 1> arguments = {platformCode};
    library_->Call(kPrinterDelete, arguments);
}

void PrinterSetup::InstallPrinterDriver(const ui::Application& application, int platformCode) {
    if (!library_) throw std::logic_error("the printer setup library was not loaded");
    if (!library_->HasEntry(kPrinterInstall)) EndWithMissingEntry(kPrinterInstall);
    const std::array<std::intptr_t, 3> arguments = {Address(&application), platformCode, Address(language_.File())};
    // A call with no result counts as 0; only the low byte is tested, so a result of 0x100 counts
    // as failure.
    const std::int32_t installed = library_->Call(kPrinterInstall, arguments).value_or(0);
    if ((installed & 0xFF) == 0) throw EndProgram{};
}

}  // namespace kl::registration
