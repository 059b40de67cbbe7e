#include "install/FileCopy.h"

#include <cstdint>
#include <optional>

#include "lang/MessageDialog.h"

namespace kl::install {

FileCopier::FileCopier(InstallContext& context)
    : context_(context), copying_(context.language.GetLangStr("Копируется файл", "cCopyFile", lang::SETUP) + ": ") {}

void FileCopier::CopyOneFile(std::string_view source, std::string_view destination, bool log) {
    if (log) context_.log->File(destination);
    context_.screens.ShowCopying(copying_ + std::string(destination));

    InstallScreens& screens = context_.screens;
    const std::optional<std::uint64_t> size = context_.machine.files.CopyFileWithProgress(
        source, destination, [&screens](std::uint64_t copied) { screens.ShowFileProgress(copied); });
    if (!size) {
        screens.ShowFileProgress(0);
        const std::string error =
            context_.language.GetLangStr("Ошибка при копировании файла", "cErrorCopyFile", lang::SETUP);
        lang::ShowMessageDlg(context_.machine.dialogs, context_.language, std::string(destination) + " " + error,
                             platform::DialogType::Error, lang::mbOK);
        screens.UpdateBackdrop();
        return;
    }
    screens.AdvanceProgress(*size);
}

}  // namespace kl::install
