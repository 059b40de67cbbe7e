/*
 * Records the install folder and version in win.ini and the install folder in the product key
 * under HKEY_LOCAL_MACHINE. Each half reports its own failure in an error dialog in the chosen
 * language. WriteProductRegistry runs the win.ini half first and the key half second, and a
 * failure in the first does not stop the second.
 */
#include "registration/ProductRegistry.h"

#include <string>

#include "lang/Format.h"
#include "lang/MessageDialog.h"

namespace kl::registration {
namespace {

void ShowError(platform::Machine& machine, const lang::Language& language, const std::string& text) {
    lang::ShowMessageDlg(machine.dialogs, language, text, platform::DialogType::Error, lang::mbOK);
}

}  // namespace

void WriteProductRegistry(platform::Machine& machine, const lang::Language& language, const std::string& installDir,
                          const std::string& version) {
    WriteWinIniValues(machine, language, installDir, version);
    WriteProductKey(machine, language, installDir);
}

void WriteWinIniValues(platform::Machine& machine, const lang::Language& language, const std::string& installDir,
                       const std::string& version) {
    platform::Profiles& profiles = machine.profiles;
    std::uint32_t error = profiles.WriteWinIni(kWinIniSection, "Path", installDir);
    // Version is tried only after Path succeeded, so the dialog shows the first failing write's
    // code. For example, error 5 on Path shows the message with "5", and Version is never
    // attempted.
    if (error == 0) error = profiles.WriteWinIni(kWinIniSection, "Version", version);
    if (error == 0) return;
    const std::string format = language.GetLangStr("Ошибка %s при записи в win.ini", "mesErWinIni", lang::KORALINK);
    ShowError(machine, language, lang::FormatText(format, {std::to_string(error)}));
}

void WriteProductKey(platform::Machine& machine, const lang::Language& language, const std::string& installDir) {
    platform::Registry& registry = machine.registry;
    // The first write creates or opens the key: its failure is the key that
    // cannot be opened, for want of rights.
    try {
        registry.WriteString(platform::RegRoot::LocalMachine, kProductKey, "Path", installDir);
    } catch (const platform::SystemError&) {
        ShowError(
            machine, language,
            language.GetLangStr("Hедостаточно пpав для записи в системный pеестp Windows", "mesErReg", lang::KORALINK));
        return;
    }
    // DataPath gets the same folder as Path. A SystemError here is not caught and leaves this
    // function, after Path was already written.
    registry.WriteString(platform::RegRoot::LocalMachine, kProductKey, "DataPath", installDir);
}

}  // namespace kl::registration
