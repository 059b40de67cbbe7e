// The folder page's check of the chosen folder before the next page opens.
#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "text/CaseFold.h"
#include "text/Path.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

// Judges the path field's text against the machine's files and the Windows folders found on it.
FolderVerdict TWizardDlg::JudgeChosenFolder() {
    return JudgeFolder(machine_.files, config::FindWindowsFolders(machine_), PathEdit.Caption());
}

std::string TWizardDlg::FolderText(const FolderVerdict& verdict) const {
    // Each text names the folder first, then what the verdict points to.
    const auto say = [&](const char* builtIn, const char* key, std::string_view then) {
        // The verdict's folder fills the first %s of the translated text, `then` the second.
        return lang::FormatText(Text(builtIn, key), {verdict.folder, then});
    };
    switch (verdict.kind) {
        case FolderVerdict::Free:
            break;
        case FolderVerdict::HoldsFiles:
            return say("В папке %s уже есть файлы, и это не прежняя установка %s. Установить программу в эту папку?",
                       "cFolderHoldsFiles", config_.ProductName);
        case FolderVerdict::DriveRoot:
            // The suggestion joins the folder's first two characters, the drive letter and colon,
            // with the install path.
            return say(
                "%s — корень диска. Он принадлежит всем программам и пользователям компьютера, и установить "
                "программу в него нельзя. Выберите для программы отдельную папку, например %s.",
                "cFolderDriveRoot", text::JoinPath(verdict.folder.substr(0, 2), config_.InstallPath));
        case FolderVerdict::InWindows:
            return say(
                "Папка %s принадлежит Windows: это папка Windows %s или папка внутри неё. Выберите другую "
                "папку для установки.",
                "cFolderInWindows", verdict.windowsFolder);
        case FolderVerdict::Shared:
            // The suggestion is the Program Files folder with the install path appended as it
            // stands.
            return say(
                "Папка %s — общая папка Windows: ею пользуются все программы или все пользователи "
                "компьютера, и установить программу в неё саму нельзя. Выберите для программы отдельную "
                "папку, например %s.",
                "cFolderShared", env_.ProgramFilesDir + config_.InstallPath);
        case FolderVerdict::HoldsShared:
            return say(
                "Папка %s содержит папку %s, которая принадлежит Windows или общая для всех программ и "
                "пользователей компьютера. Выберите другую папку для установки.",
                "cFolderHoldsShared", verdict.windowsFolder);
    }
    // Reached only for Free, which needs no text.
    return {};
}

// Returns whether the next page may open: a refused folder is shown with a warning and sends the
// focus back to the path field; a folder that already holds files needs a Yes.
bool TWizardDlg::FolderMayBeTaken() {
    const FolderVerdict verdict = JudgeChosenFolder();
    if (verdict.Refused()) {
        ShowMessageDlg(FolderText(verdict), platform::DialogType::Warning, lang::mbOK);
        PathEdit.Focus();
        return false;
    }
    // Every verdict but HoldsFiles passes here, as does a folder already accepted, compared by
    // TextEqual, so the question is asked only once for the same folder.
    if (verdict.kind != FolderVerdict::HoldsFiles || text::TextEqual(verdict.folder, filesAcceptedIn_)) return true;
    // Any answer but Yes keeps the page open and the folder unaccepted.
    if (ShowMessageDlg(FolderText(verdict), platform::DialogType::Confirmation, lang::mbYes | lang::mbNo) !=
        platform::mrYes)
        return false;
    // Remembered so that leaving the page again with this folder skips the question.
    AcceptFilesIn(verdict.folder);
    return true;
}

}  // namespace kl::wizard
