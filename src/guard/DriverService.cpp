#include "guard/DriverService.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "ui/Application.h"

namespace kl::guard {
namespace {

[[noreturn]] void EndWithLoadError(const install::InstallContext& context, std::string_view name) {
    const std::string message = lang::FormatText(
        context.language.GetLangStr("Ошибка при загрузке %s", "msgLoadError", lang::COMMON), {name});
    lang::ShowMessageDlg(context.machine.dialogs, context.language, message, platform::DialogType::Error, lang::mbOK);
    throw ui::EndProgram{};
}

}  // namespace

bool InstallsDriverService(const install::InstallContext& context) {
    return !context.env.clientServer || context.choices.server;
}

void RemoveDriverService(install::InstallContext& context) {
    if (!InstallsDriverService(context)) return;
    const auto library = context.machine.libraries.Load(context.config.MediumFile(kVersionLibrary));
    if (!library) EndWithLoadError(context, kVersionLibrary);
    if (!library->HasEntry(kRemoveService)) EndWithLoadError(context, kRemoveService);
    const std::array<std::intptr_t, 1> arguments = {reinterpret_cast<std::intptr_t>(kDriverService)};
    library->Call(kRemoveService, arguments);
}

}  // namespace kl::guard
