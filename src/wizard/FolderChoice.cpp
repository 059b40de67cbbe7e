// The folder page's controls: the folder list, the drive list linked to it,
// and the path field, each following the others.
#include <cctype>

#include "wizard/DiskSpace.h"
#include "wizard/DriveList.h"
#include "wizard/FolderList.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

// The start-up only names the folder list's folder; its items, and the
// drive the drive list shows, are read when the folder page first opens.
void TWizardDlg::OpenFolderLists() {
    const std::string folder = DirectoryLbx.Caption();
    if (DirectoryLbx.Items().empty()) OpenFolder(DirectoryLbx, machine_.files, folder);
    if (DriveCmb.ItemIndex() < 0 && !folder.empty()) DriveCmb.SetItemIndex(DriveItem(DriveCmb, folder[0]));
}

std::int64_t TWizardDlg::SelectedDriveFreeBytes() {
    const char drive = SelectedDrive(DriveCmb);
    return drive ? machine_.files.FreeBytes(DriveRoot(drive)) : -1;
}

void TWizardDlg::DirectoryLbxChange() {
    OpenFolder(DirectoryLbx, machine_.files, FolderOfItem(DirectoryLbx, DirectoryLbx.ItemIndex()));
    PathEdit.SetCaption(DirectoryLbx.Caption());
}

// A change of drive first opens that drive's current folder in the folder
// list, then runs the drive list's own handler.
void TWizardDlg::DriveListChanged() {
    if (const char drive = SelectedDrive(DriveCmb))
        OpenFolder(DirectoryLbx, machine_.files, machine_.files.DriveCurrentDirectory(drive));
    DriveCmbChange();
}

void TWizardDlg::DriveCmbChange() {
    const std::string mbyte = " " + Text("Мбайт", "cMbyte");
    const std::int64_t freeBytes = SelectedDriveFreeBytes();
    Label5.SetCaption(Text("Имеется на диске", "cExest") + ": " +
                      std::to_string(freeBytes < 0 ? 0 : WholeMegabytes(freeBytes)) + mbyte + "\n\r" +
                      Text("Требуется", "cNeed") + ": " + std::to_string(WholeMegabytes(config_.NeedDiskSpace)) +
                      mbyte);
    const std::string& folder = DirectoryLbx.Caption();
    PathEdit.SetCaption(folder.ends_with('\\') ? folder + config_.InstallPath : folder + "\\" + config_.InstallPath);
}

void TWizardDlg::PathEditChange() {
    if (page_ != Page::Folder || PathEdit.Caption().empty()) return;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(PathEdit.Caption()[0])));
    if (letter < 'a' || letter > 'z') return;
    const int drive = DriveItem(DriveCmb, letter);
    if (drive < 0 || drive == DriveCmb.ItemIndex()) return;
    DriveCmb.SetItemIndex(drive);
    DriveListChanged();
}

}  // namespace kl::wizard
