/*
 * Copies the install script's files one at a time, guarded by CopyCheck. A destination that cannot
 * be written directly falls back to replacement when Windows next starts, and those files are
 * counted.
 */
#include "install/FileCopy.h"

#include <cstdint>
#include <optional>

#include "install/ReplaceAtRestart.h"
#include "install/CopyCheck.h"
#include "lang/MessageDialog.h"

namespace kl::install {

FileCopier::FileCopier(const InstallContext& context, InstallLog& log)
    : context_(context),
      log_(log),
      copying_(context.language.GetLangStr("Копируется файл", "cCopyFile", lang::SETUP) + ": ") {}

bool FileCopier::CopyOneFile(std::string_view source, std::string_view destination) {
    std::optional<CopyCheck> check = CopyCheck::Admit(context_, source);
    // A refused file is neither logged nor shown.
    if (!check) return false;
    log_.File(destination);
    context_.screens.ShowCopying(copying_ + std::string(destination));

    InstallScreens& screens = context_.screens;
    // Each piece read goes to the check's hash and to the bar. The lambda holds check by
    // reference, and the same callback serves the restart fallback.
    const platform::CopyProgress progress = [&](std::uint64_t copied, std::span<const std::byte> piece) {
        check->Read(copied, piece);
        screens.ShowFileProgress(copied);
    };
    std::optional<platform::EntryFacts> copied =
        context_.machine.files.CopyFileWithProgress(source, destination, false, progress);
    if (!copied) {
        copied = ReplaceAtRestart(context_.machine.files, source, destination, progress);
        if (copied) ++atRestart_;
    }
    if (!copied) {
        // Zero takes the bar back to its position before this file.
        screens.ShowFileProgress(0);
        // The window names the file the message is about, however soon after
        // the previous file it came.
        screens.RepaintProgress();
        const std::string error =
            context_.language.GetLangStr("Ошибка при копировании файла", "cErrorCopyFile", lang::SETUP);
        lang::ShowMessageDlg(context_.machine.dialogs, context_.language, std::string(destination) + " " + error,
                             platform::DialogType::Error, lang::mbOK);
        screens.UpdateBackdrop();
        return false;
    }
    // Runs after either path, with the size that the successful one reports.
    check->Verify(copied->size);
    screens.AdvanceProgress(copied->size);
    return true;
}

}  // namespace kl::install
