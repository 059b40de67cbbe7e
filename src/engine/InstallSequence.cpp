#include "engine/InstallSequence.h"

#include <memory>
#include <string>

#include "guard/DriverService.h"
#include "guard/RunningApps.h"
#include "install/InstallScript.h"
#include "install/LogHeader.h"
#include "install/OldShortcuts.h"
#include "install/Shortcuts.h"
#include "migration/LogBookConversion.h"
#include "migration/PhoneBookConversion.h"
#include "migration/ServiceFileConversion.h"
#include "registration/AppPaths.h"
#include "registration/FileTypes.h"
#include "registration/PrinterDriver.h"
#include "registration/ProductIni.h"
#include "registration/ProductRegistry.h"
#include "registration/UninstallEntry.h"
#include "registration/UrlFiles.h"

namespace kl::engine {

using install::InstallContext;
using install::InstallLog;

namespace {

std::string SetupText(const InstallContext& context, const char* builtIn, const char* key) {
    return context.language.GetLangStr(builtIn, key, lang::SETUP);
}

// A step's status line: its text followed by "...".
void Status(InstallContext& context, const char* builtIn, const char* key) {
    context.screens.ShowStatus(SetupText(context, builtIn, key) + "...");
}

// The progress window takes the wizard's place.
void ShowProgressWindow(InstallContext& context) {
    context.screens.HideWizard();
    context.screens.UpdateBackdrop();
    context.screens.ShowProgress(SetupText(context, "Копирование файлов", "cCopyFiles"));
    Status(context, "Создание папок", "cFolderCreate");
}

// The destination folder, with every missing parent. A failure shows later,
// as failed copies.
void CreateInstallDir(InstallContext& context) {
    platform::FileSystem& files = context.machine.files;
    if (!files.DirectoryExists(context.env.InstallDir)) files.CreateDirectoryTree(context.env.InstallDir);
}

void CopyFiles(InstallContext& context) {
    context.screens.ShowCopyFace(SetupText(context, "Копируется файл", "cCopyFile") + ":");
    context.screens.UpdateBackdrop();
    install::CopyScriptFiles(context);
    context.screens.UpdateBackdrop();
}

void CreateShortcuts(InstallContext& context) {
    context.screens.ShowStepFace();
    Status(context, "Создание ярлыков", "cLinkCreate");
    install::FormGroupDir(context);
    if (context.choices.addLinkToStart) install::CreateProgramGroup(context);
    install::CreateSendToShortcut(context);
    if (context.choices.addLinkToDeskTop) install::CreateDesktopShortcut(context);
    if (context.choices.addLinkToQuickLaunch) install::CreateQuickLaunchShortcut(context);
}

// The log books, phone books and service file of an earlier version.
void ConvertData(InstallContext& context) {
    const migration::ConversionContext conversion{
        context.machine.files, context.machine.dialogs, context.language,
        [&](std::string_view text) { context.screens.ShowStatus(std::string(text)); }};
    const std::string& prevVersion = context.env.PrevVersion;
    const std::string& prevPath = context.env.PrevPath;
    const std::string& installDir = context.env.InstallDir;
    migration::ConvertPhoneBooks(conversion, prevVersion, prevPath, installDir);
    context.screens.UpdateBackdrop();
    context.ReportRecords = migration::ConvertLogBooks(conversion, prevVersion, prevPath, installDir);
    context.screens.UpdateBackdrop();
    migration::ConvertServiceFiles(conversion, installDir);
    context.screens.UpdateBackdrop();
}

// The finish page replaces the progress window.
void ShowFinish(InstallContext& context) {
    context.screens.ShowFinishPage(context.choices.addLinkToStart);
    context.screens.HideProgress();
    context.screens.ShowWizard();
    context.screens.UpdateBackdrop();
}

}  // namespace

// The steps, in their fixed order.
void RunInstallSequence(InstallContext& context, const ui::Application& application) {
    ShowProgressWindow(context);
    CreateInstallDir(context);
    install::DeleteOldShortcuts(context);

    // The log is open from its header to the end; it closes on every way
    // out, so it keeps each line written even when the program ends.
    InstallLog log(context.machine.files, context.env.InstallDir + "\\install.log");
    context.log = &log;
    struct Detach {
        InstallContext& context;
        ~Detach() { context.log = nullptr; }
    } detach{context};
    install::WriteLogHeader(context);

    install::CreateScriptFolders(context);
    guard::CheckRunningApps(context);
    guard::RemoveDriverService(context);
    registration::WriteProductRegistry(context);
    registration::PrinterSetup printer;
    printer.RemovePrinterDriver(context);
    registration::CreateUrlFiles(context);
    CopyFiles(context);
    CreateShortcuts(context);
    Status(context, "Добавление в реестр информации для деинсталляции", "cAddUninstallInfo");
    registration::AddUninstallInfo(context);
    registration::RegisterFileTypes(context);
    registration::WriteAppPaths(context);
    ConvertData(context);
    registration::WriteProductIni(context);
    printer.InstallPrinterDriver(context, application);
    ShowFinish(context);
}

}  // namespace kl::engine
