#include "registration/ProductRegistry.h"

#include <string>

#include "lang/Format.h"
#include "lang/MessageDialog.h"

namespace kl::registration {
namespace {

void ShowError(install::InstallContext& context, const std::string& text) {
    lang::ShowMessageDlg(context.machine.dialogs, context.language, text, platform::DialogType::Error, lang::mbOK);
}

}  // namespace

void WriteProductRegistry(install::InstallContext& context) {
    context.screens.UpdateBackdrop();
    context.screens.ShowStatus(
        context.language.GetLangStr("Добавление информации в win.ini", "cAddInWinIni", lang::SETUP) + "...");
    WriteWinIniValues(context);
    WriteProductKey(context);
}

void WriteWinIniValues(install::InstallContext& context) {
    platform::Profiles& profiles = context.machine.profiles;
    std::uint32_t error = profiles.WriteWinIni(kWinIniSection, "Path", context.env.InstallDir);
    if (error == 0) error = profiles.WriteWinIni(kWinIniSection, "Version", context.config.VersionNumber);
    if (error == 0) return;
    const std::string format =
        context.language.GetLangStr("Ошибка %s при записи в win.ini", "mesErWinIni", lang::KORALINK);
    ShowError(context, lang::FormatText(format, {std::to_string(error)}));
}

void WriteProductKey(install::InstallContext& context) {
    platform::Registry& registry = context.machine.registry;
    // The first write creates or opens the key: its failure is the key that
    // cannot be opened, for want of rights.
    try {
        registry.WriteString(platform::RegRoot::LocalMachine, kProductKey, "Path", context.env.InstallDir);
    } catch (const platform::SystemError&) {
        ShowError(context, context.language.GetLangStr("Hедостаточно пpав для записи в системный pеестp Windows",
                                                       "mesErReg", lang::KORALINK));
        return;
    }
    registry.WriteString(platform::RegRoot::LocalMachine, kProductKey, "DataPath", context.env.InstallDir);
}

}  // namespace kl::registration
