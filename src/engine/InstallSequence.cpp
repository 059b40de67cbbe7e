/*
 * Runs the install phase as one fixed chain of steps over a shared InstallContext. The progress
 * window replaces the wizard, and the destination and log are prepared. Running applications, the
 * old driver service and the old printer driver are then dealt with before files are copied.
 * Shortcuts, uninstall data, file types, converted data and the product ini follow, and the
 * printer is installed before the finish page appears. The log opened after its header records
 * every later step, and one PrinterSetup object serves from driver removal through installation
 * and release.
 */
#include "engine/InstallSequence.h"

#include <string>

#include "base/Product.h"
#include "guard/DriverService.h"
#include "guard/RunningApps.h"
#include "install/InstallLog.h"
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
#include "text/Path.h"

namespace kl::engine {

using install::InstallContext;

namespace {

std::string SetupText(const InstallContext& context, const char* builtIn, const char* key) {
    return context.language.GetLangStr(builtIn, key, lang::SETUP);
}

// A step's status line: its text followed by "...".
void Announce(const InstallContext& context, const char* builtIn, const char* key) {
    context.screens.ShowStatus(SetupText(context, builtIn, key) + "...");
}

// The progress window takes the wizard's place.
void ShowProgressWindow(const InstallContext& context) {
    context.screens.HideWizard();
    context.screens.UpdateBackdrop();
    context.screens.ShowProgress(SetupText(context, "Копирование файлов", "cCopyFiles"));
}

// The destination folder, with every missing parent. A failure shows later,
// as failed copies.
void CreateInstallDir(const InstallContext& context) {
    platform::FileSystem& files = context.machine.files;
    if (!files.DirectoryExists(context.env.InstallDir)) files.CreateDirectoryTree(context.env.InstallDir);
}

install::CopyCounts CopyFiles(const InstallContext& context, install::InstallLog& log) {
    // The copy face and its label go up before copying starts, and the backdrop is repainted on
    // both sides of the long copy.
    context.screens.ShowCopyFace(SetupText(context, "Копируется файл", "cCopyFile") + ":");
    context.screens.UpdateBackdrop();
    const install::CopyCounts counts = install::CopyScriptFiles(context, log);
    context.screens.UpdateBackdrop();
    return counts;
}

// The log books, phone books and service file of an earlier version; returns
// the entries of the converted log books.
int ConvertData(const InstallContext& context) {
    // The conversions report through ShowStatus, so their progress lines replace the step text
    // shown before them; the lambda refers to context, which outlives the conversion.
    const migration::ConversionContext conversion{
        context.machine.files, context.machine.dialogs, context.language,
        [&](std::string_view text) { context.screens.ShowStatus(std::string(text)); }};
    const std::string& prevVersion = context.env.PrevVersion;
    const std::string& prevPath = context.env.PrevPath;
    const std::string& installDir = context.env.InstallDir;
    // Phone books are converted before log books, and only the log-book count is returned, for
    // WriteProductIni.
    migration::ConvertPhoneBooks(conversion, prevVersion, prevPath, installDir);
    context.screens.UpdateBackdrop();
    const int reportRecords = migration::ConvertLogBooks(conversion, prevVersion, prevPath, installDir);
    context.screens.UpdateBackdrop();
    migration::ConvertServiceFiles(conversion, installDir);
    context.screens.UpdateBackdrop();
    return reportRecords;
}

// The backdrop and the progress window painted again, after the printer
// setup library had the screen.
void RepaintAfterPrinterSetup(const InstallContext& context) {
    context.screens.UpdateBackdrop();
    context.screens.RepaintProgress();
}

// The finish page replaces the progress window.
void ShowFinish(const InstallContext& context) {
    context.screens.ShowFinishPage(context.choices.addLinkToStart);
    context.screens.HideProgress();
    context.screens.ShowWizard();
    context.screens.UpdateBackdrop();
}

}  // namespace

// The steps, in their fixed order.
InstallOutcome RunInstallSequence(const InstallContext& context, const ui::Application& application) {
    platform::Machine& machine = context.machine;
    const config::SetupConfig& config = context.config;
    const config::Environment& env = context.env;
    const install::InstallChoices& choices = context.choices;
    const lang::Language& language = context.language;
    const std::string& installDir = env.InstallDir;

    ShowProgressWindow(context);
    Announce(context, "Создание папок", "cFolderCreate");
    CreateInstallDir(context);
    // Old shortcuts are deleted before the log exists and are handed no log, so their removal is
    // not recorded in it.
    install::DeleteOldShortcuts(machine.files, env);

    // The log is open from its header to the end; it closes on every way
    // out, so it keeps each line written even when the program ends.
    install::InstallLog log(machine.files, text::JoinPath(installDir, product::kInstallLog));
    // The header is written first, so every later log line comes after it.
    install::WriteLogHeader(log, machine.system, config, env);
    install::CreateScriptFolders(context, log);

    guard::CheckRunningApps(machine, language, config.ProductName);
    // The driver service is removed only when InstallsDriverService answers yes for the
    // client-server flag and the server choice.
    if (guard::InstallsDriverService(env.clientServer, choices.server))
        guard::RemoveDriverService(machine, language, config.MediumFile(product::kVersionLibrary));

    context.screens.UpdateBackdrop();
    Announce(context, "Добавление информации в win.ini", "cAddInWinIni");
    registration::WriteProductRegistry(machine, language, installDir, config.VersionNumber);

    Announce(context, "Подготовка к установке \"виртуального принтера\"", "cPrinterUnInstall");
    // This one object lives to the end of the sequence: it removes the old driver here and
    // installs the new one after data conversion.
    registration::PrinterSetup printer(machine, language);
    printer.RemovePrinterDriver(config.MediumFile(product::kPrinterLibrary), env.platformCode);

    registration::CreateUrlFiles(machine.files, config, installDir, log);
    // The copy counts are held until the end, where the failed and at-restart counts become the
    // outcome.
    const install::CopyCounts copies = CopyFiles(context, log);

    context.screens.ShowStepFace();
    Announce(context, "Создание ярлыков", "cLinkCreate");
    const std::string groupDir = install::GroupDir(env, choices);
    const std::string helpFileName = install::HelpFileName(language, choices);
    // The Send To shortcut is always made; the program group, desktop and Quick Launch shortcuts
    // depend on the user's choices.
    if (choices.addLinkToStart) install::CreateProgramGroup(context, groupDir, helpFileName, log);
    install::CreateSendToShortcut(context, log);
    if (choices.addLinkToDeskTop) install::CreateDesktopShortcut(context, log);
    if (choices.addLinkToQuickLaunch) install::CreateQuickLaunchShortcut(context, log);

    Announce(context, "Добавление в реестр информации для деинсталляции", "cAddUninstallInfo");
    registration::AddUninstallInfo(machine.registry, config, language, installDir);

    Announce(context, "Регистрация расширений файлов", "cExtReg");
    registration::RegisterFileTypes(machine, installDir, {choices, config.VoiceVersion, env.clientServer});
    registration::WriteAppPaths(machine.registry, config.ProductName, installDir, env.productTitle);

    // Conversion runs after files are copied and registration is done, and its log-book record
    // count is written into the product ini.
    const int reportRecords = ConvertData(context);
    registration::WriteProductIni(machine, config, installDir, choices.language, reportRecords, log);

    Announce(context, "Установка \"виртуального принтера\"", "cPrinterInstall");
    printer.InstallPrinterDriver(application, env.platformCode);
    RepaintAfterPrinterSetup(context);
    // Release is bracketed by repaints, because the printer library may have drawn over the screen
    // during both install and release.
    printer.Release();
    RepaintAfterPrinterSetup(context);

    ShowFinish(context);
    // Only the copy counts reach the outcome; the other steps report nothing here.
    return {copies.failed, copies.atRestart};
}

}  // namespace kl::engine
