// The wizard's creation: the start-up, in its fixed order of steps.
#include "base/Product.h"
#include "config/Discovery.h"
#include "config/ShellFolders.h"
#include "lang/Format.h"
#include "lang/LanguageList.h"
#include "lang/MessageDialog.h"
#include "registration/PrinterDriverDir.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

using platform::DialogType;

namespace {
constexpr const char* kGetVer = "GetVer";
}  // namespace

void TWizardDlg::FormCreate(const config::ProductResources& resources) {
    page_ = Page::Welcome;
    config_ = config::ReadSetupConfig(machine_.profiles, config::SourceDirOf(machine_.system.ProgramPath()));

    std::string failedName;
    const bool haveVersion = ReadPlatformCode(failedName);

    SetUpLanguage();

    if (!haveVersion || config_.ProductName.empty()) {
        LoadError(haveVersion ? "setup.ini" : failedName);
        return;
    }

    config::DiscoverFolders(machine_, config_, env_);
    if (!machine_.files.DirectoryExists(env_.QuickLaunchDir)) {
        AddLinkToQuickLaunchCBx.SetChecked(false);
        AddLinkToQuickLaunchCBx.Hide();
    }
    env_.GroupList = config::ListSubfolders(machine_.files, env_.ProgramsDir + "\\*");
    GroupLbx.SetItems(env_.GroupList);
    if (!CheckSpooler()) return;
    TakeResources(resources);
    if (env_.InstallDir.empty()) env_.InstallDir = env_.ProgramFilesDir + config_.InstallPath;
    PointFolderListAt(machine_.files.DirectoryExists(env_.ProgramFilesDir) ? env_.ProgramFilesDir : "C:\\");
    config::ReadPreviousVersion(machine_.profiles, env_);
    env_.SystemDir = machine_.system.SystemDirectory();
    if (env_.PrinterDriverDir.empty())
        env_.PrinterDriverDir = registration::FallbackPrinterDriverDir(env_.SystemDir, env_.platformCode);
    FillDriveList();
    ShowOfferedFileKindRows();
    ShowPage();
}

// The printer-driver folder, and with it the check that the print spooler
// answers at all: without it nothing can be installed.
bool TWizardDlg::CheckSpooler() {
    const registration::PrinterDriverDirAnswer answer = registration::AskPrinterDriverDir(machine_.system);
    env_.PrinterDriverDir = answer.folder;
    switch (answer.check) {
        case registration::SpoolerCheck::Found:
            break;
        case registration::SpoolerCheck::Unreachable:
            StopStartup(
                Text("Службы Print Spooler и/или Remote Procedure Call остановлены. Продолжение установки "
                     "невозможно. Запустите службы и повторите установку.",
                     "cRPCError"));
            return false;
        case registration::SpoolerCheck::Unknown:
            ShowMessageDlg(Text("Неизвестна папка для установки драйверов принтера. Продолжение может привести к "
                                "некорректной установке виртуального принтера.",
                                "cPrDrvPathError"),
                           DialogType::Error, lang::mbOK);
            break;
    }
    return true;
}

// The wizard picture, the product title and the edition. Without the
// resource library: no picture, no title, the standard edition.
void TWizardDlg::TakeResources(const config::ProductResources& resources) {
    if (resources.wizardPicture) Image1.SetPicture(*resources.wizardPicture);
    env_.productTitle = resources.title;
    env_.clientServer = resources.clientServer;
}

// The drives offered as destination: every drive but the floppies A: and B:.
void TWizardDlg::FillDriveList() {
    std::vector<std::string> drives;
    for (char letter : machine_.files.Drives())
        if (letter != 'a' && letter != 'b') drives.push_back(std::string{letter, ':'});
    DriveCmb.SetItems(std::move(drives));
}

void TWizardDlg::PointFolderListAt(const std::string& folder) { DirectoryLbx.SetCaption(folder); }

// Asks the version library for the platform code. The library is loaded by
// its full path beside the program, for this one call.
bool TWizardDlg::ReadPlatformCode(std::string& failedName) {
    auto library = machine_.libraries.Load(config_.MediumFile(product::kVersionLibrary));
    if (!library) {
        failedName = product::kVersionLibrary;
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
    language_.SetRussianIndex(SelectLangCmb.IndexOf(product::kBuiltInLanguage));
    int index = SelectLangCmb.IndexOf(config_.DefaultLanguage);
    if (index < 0 || index >= static_cast<int>(SelectLangCmb.Items().size())) index = 0;
    SelectLangCmb.SetItemIndex(index);
    SelectLangCmbChange();
}

void TWizardDlg::LoadError(const std::string& name) { StopStartup(lang::LoadErrorText(language_, name)); }

// Reports why start-up cannot go on and ends the program before anything
// is shown.
void TWizardDlg::StopStartup(const std::string& message) {
    ShowMessageDlg(message, DialogType::Error, lang::mbOK);
    application_.Terminate();
    application_.showMainForm = false;
}

}  // namespace kl::wizard
