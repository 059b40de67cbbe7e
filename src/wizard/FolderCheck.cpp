// The folder page's check of the chosen folder before the next page opens.
#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "text/CaseFold.h"
#include "text/Path.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

FolderVerdict TWizardDlg::JudgeChosenFolder() {
    return JudgeFolder(machine_.files, config::FindWindowsFolders(machine_), PathEdit.Caption());
}

std::string TWizardDlg::FolderText(const FolderVerdict& verdict) const {
    const std::string& folder = verdict.folder;
    switch (verdict.kind) {
        case FolderVerdict::Free:
            break;
        case FolderVerdict::HoldsFiles:
            return lang::FormatText(Text("В папке %s уже есть файлы, и это не прежняя установка %s. Установить "
                                         "программу в эту папку?",
                                         "cFolderHoldsFiles"),
                                    {folder, config_.ProductName});
        case FolderVerdict::DriveRoot:
            return lang::FormatText(Text("%s — корень диска. Он принадлежит всем программам и пользователям "
                                         "компьютера, и установить программу в него нельзя. Выберите для программы "
                                         "отдельную папку, например %s.",
                                         "cFolderDriveRoot"),
                                    {folder, text::JoinPath(folder.substr(0, 2), config_.InstallPath)});
        case FolderVerdict::InWindows:
            return lang::FormatText(Text("Папка %s принадлежит Windows: это папка Windows %s или папка внутри неё. "
                                         "Выберите другую папку для установки.",
                                         "cFolderInWindows"),
                                    {folder, verdict.windowsFolder});
        case FolderVerdict::Shared:
            return lang::FormatText(Text("Папка %s — общая папка Windows: ею пользуются все программы или все "
                                         "пользователи компьютера, и установить программу в неё саму нельзя. "
                                         "Выберите для программы отдельную папку, например %s.",
                                         "cFolderShared"),
                                    {folder, env_.ProgramFilesDir + config_.InstallPath});
        case FolderVerdict::HoldsShared:
            return lang::FormatText(Text("Папка %s содержит папку %s, которая принадлежит Windows или общая для всех "
                                         "программ и пользователей компьютера. Выберите другую папку для установки.",
                                         "cFolderHoldsShared"),
                                    {folder, verdict.windowsFolder});
    }
    return {};
}

bool TWizardDlg::FolderMayBeTaken() {
    const FolderVerdict verdict = JudgeChosenFolder();
    if (verdict.Refused()) {
        ShowMessageDlg(FolderText(verdict), platform::DialogType::Warning, lang::mbOK);
        PathEdit.Focus();
        return false;
    }
    if (verdict.kind != FolderVerdict::HoldsFiles || text::TextEqual(verdict.folder, filesAcceptedIn_)) return true;
    if (ShowMessageDlg(FolderText(verdict), platform::DialogType::Confirmation, lang::mbYes | lang::mbNo) !=
        platform::mrYes)
        return false;
    AcceptFilesIn(verdict.folder);
    return true;
}

}  // namespace kl::wizard
