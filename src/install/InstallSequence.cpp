#include "install/InstallSequence.h"

#include <string>

namespace kl::install {

namespace {

std::string SetupText(const InstallContext& context, const char* builtIn, const char* key) {
    return context.language.GetLangStr(builtIn, key, lang::SETUP);
}

// Steps 1 and 2: the progress window takes the wizard's place.
void ShowProgressWindow(InstallContext& context) {
    context.screens.HideWizard();
    context.screens.UpdateBackdrop();
    context.screens.ShowProgress(SetupText(context, "Копирование файлов", "cCopyFiles"));
    context.screens.ShowStatus(SetupText(context, "Создание папок", "cFolderCreate") + "...");
}

// Step 3: the destination folder, with every missing parent. A failure
// shows later, as failed copies.
void CreateInstallDir(InstallContext& context) {
    platform::FileSystem& files = context.machine.files;
    if (!files.DirectoryExists(context.env.InstallDir)) files.CreateDirectoryTree(context.env.InstallDir);
}

// The last step: the finish page replaces the progress window.
void ShowFinish(InstallContext& context) {
    context.screens.ShowFinishPage(context.choices.addLinkToStart);
    context.screens.HideProgress();
    context.screens.ShowWizard();
    context.screens.UpdateBackdrop();
}

}  // namespace

// The steps of the installation in their fixed order. The steps that copy
// files and register the product join this list, in their places, as each
// of them is built.
void RunInstallSequence(InstallContext& context) {
    ShowProgressWindow(context);
    CreateInstallDir(context);
    ShowFinish(context);
}

}  // namespace kl::install
