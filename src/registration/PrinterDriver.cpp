#include "registration/PrinterDriver.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lang/Format.h"
#include "lang/MessageDialog.h"

namespace kl::registration {
namespace {

std::string LoadError(const install::InstallContext& context, std::string_view name) {
    return lang::FormatText(context.language.GetLangStr("Ошибка при загрузке %s", "msgLoadError", lang::COMMON),
                            {name});
}

[[noreturn]] void EndWithMissingEntry(const install::InstallContext& context, std::string_view entry) {
    lang::ShowMessageDlg(context.machine.dialogs, context.language, LoadError(context, entry),
                         platform::DialogType::Error, lang::mbOK);
    throw ui::EndProgram{};
}

std::string ShowStatus(install::InstallContext& context, const char* builtIn, const char* key) {
    const std::string status = context.language.GetLangStr(builtIn, key, lang::SETUP) + "...";
    context.screens.ShowStatus(status);
    return status;
}

template <class Object>
std::intptr_t Address(const Object* object) {
    return reinterpret_cast<std::intptr_t>(object);
}

}  // namespace

void PrinterSetup::RemovePrinterDriver(install::InstallContext& context) {
    ShowStatus(context, "Подготовка к установке \"виртуального принтера\"", "cPrinterUnInstall");
    library_ = context.machine.libraries.Load(context.config.MediumFile(kPrinterLibrary));
    if (!library_) {
        lang::ShowStockDialog(context.machine.dialogs, LoadError(context, kPrinterLibrary),
                              platform::DialogType::Error, lang::mbOK);
        throw ui::EndProgram{};
    }
    if (!library_->HasEntry(kPrinterDelete)) EndWithMissingEntry(context, kPrinterDelete);
    const std::array<std::intptr_t, 1> arguments = {context.env.platformCode};
    library_->Call(kPrinterDelete, arguments);
}

void PrinterSetup::InstallPrinterDriver(install::InstallContext& context, const ui::Application& application) {
    if (!library_) throw std::logic_error("the printer setup library was not loaded");
    ShowStatus(context, "Установка \"виртуального принтера\"", "cPrinterInstall");
    if (!library_->HasEntry(kPrinterInstall)) EndWithMissingEntry(context, kPrinterInstall);
    const std::array<std::intptr_t, 3> arguments = {Address(&application), context.env.platformCode,
                                                    Address(context.language.File())};
    const std::int32_t installed = library_->Call(kPrinterInstall, arguments).value_or(0);
    if ((installed & 0xFF) == 0) throw ui::EndProgram{};
    context.screens.UpdateBackdrop();
    context.screens.RepaintProgress();
    library_.reset();
    context.screens.UpdateBackdrop();
    context.screens.RepaintProgress();
}

}  // namespace kl::registration
