#include "install/FileCopy.h"

#include <string>
#include <vector>

#include "lang/MessageDialog.h"

namespace kl::install {

void CopyOneFile(const InstallContext& context, std::string_view source, std::string_view destination,
                 InstallLog& log) {
    log.File(destination);
    CopyOneFile(context, source, destination);
}

void CopyOneFile(const InstallContext& context, std::string_view source, std::string_view destination) {
    const std::string label = context.language.GetLangStr("Копируется файл", "cCopyFile", lang::SETUP);
    context.screens.ShowCopying(label + ": " + std::string(destination));

    platform::FileSystem& files = context.machine.files;
    const bool copied = files.CopyFileTo(source, destination, false);
    // The entry found at the destination tells the size the bar moves on by.
    const std::vector<platform::FoundEntry> found =
        copied ? files.Find(destination) : std::vector<platform::FoundEntry>{};
    if (found.empty()) {
        const std::string error =
            context.language.GetLangStr("Ошибка при копировании файла", "cErrorCopyFile", lang::SETUP);
        lang::ShowMessageDlg(context.machine.dialogs, context.language, std::string(destination) + " " + error,
                             platform::DialogType::Error, lang::mbOK);
        context.screens.UpdateBackdrop();
        return;
    }
    context.screens.AdvanceProgress(found.front().size);
}

}  // namespace kl::install
