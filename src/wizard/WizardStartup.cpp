// The wizard's creation: the start-up, in its fixed order of steps.
#include "wizard/WizardDlg.h"

#include "lang/Format.h"
#include "lang/LanguageList.h"
#include "lang/MessageDialog.h"

namespace kl::wizard {

using platform::DialogType;

namespace {
constexpr const char* kVersionLibrary = "krlnkf32.dll";
constexpr const char* kGetVer = "GetVer";
}  // namespace

void TWizardDlg::FormCreate() {
    pageIndex_ = 0;
    config_ = config::ReadSetupConfig(machine_.profiles, config::SourceDirOf(machine_.system.ProgramPath()));
    helpFile = config::kHelpFile;

    std::string failedName;
    const bool haveVersion = ReadPlatformCode(failedName);

    SetUpLanguage();

    if (!haveVersion || config_.ProductName.empty()) {
        LoadError(haveVersion ? "setup.ini" : failedName);
        return;
    }
    ShowPage();
}

// Asks the version library for the platform code. The library is loaded by
// its full path beside the program, for this one call.
bool TWizardDlg::ReadPlatformCode(std::string& failedName) {
    auto library = machine_.libraries.Load(config_.MediumFile(kVersionLibrary));
    if (!library) {
        failedName = kVersionLibrary;
        return false;
    }
    const auto code = library->Call(kGetVer, {});
    if (!code) {
        failedName = kGetVer;
        return false;
    }
    env_.platformCode = *code;
    return true;
}

void TWizardDlg::SetUpLanguage() {
    SelectLangCmb.SetItems(lang::FillLanguageList(machine_.files, config_.SourceDir, config_.DefaultLanguage));
    language_.SetRussianIndex(SelectLangCmb.IndexOf(lang::kBuiltInLanguage));
    int index = SelectLangCmb.IndexOf(config_.DefaultLanguage);
    if (index < 0 || index >= static_cast<int>(SelectLangCmb.Items().size())) index = 0;
    SelectLangCmb.SetItemIndex(index);
    SelectLangCmbChange();
}

void TWizardDlg::LoadError(const std::string& name) {
    ShowMessageDlg(lang::FormatText(Text("Ошибка при загрузке %s", "msgLoadError", lang::COMMON), {name}),
                   DialogType::Error, lang::mbOK);
    application_.Terminate();
    application_.showMainForm = false;
}

}  // namespace kl::wizard
