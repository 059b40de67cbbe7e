// The step machine: Next and Back, and what each page shows.
#include "wizard/WizardDlg.h"

#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "text/CaseFold.h"
#include "wizard/DiskSpace.h"
#include "wizard/DriveList.h"
#include "wizard/FolderList.h"
#include "wizard/LicenceText.h"

namespace kl::wizard {

using platform::DialogType;

namespace {
// The notice of the welcome page.
constexpr const char* kWarning1 =
    "Внимание! Эта программа защищена законами об авторских правах и международными соглашениями.";
constexpr const char* kWarning2 =
    "Незаконное воспроизведение или распространение этой программы или любой её части влечёт "
    "гражданскую и уголовную ответственность.";

// Summary lines are indented by eight blanks under their heading.
constexpr const char* kSummaryIndent = "        ";
}  // namespace

void TWizardDlg::ShowPage() {
    switch (page_) {
        case Page::Welcome:
            ShowWelcomePage();
            break;
        case Page::InstallType:
            ShowInstallTypePage();
            break;
        case Page::Licence:
            ShowLicencePage();
            break;
        case Page::Folder:
            ShowFolderPage();
            break;
        case Page::Shortcuts:
            ShowShortcutsPage();
            break;
        case Page::Group:
            ShowGroupPage();
            break;
        case Page::FileTypes:
            ShowFileTypesPage();
            break;
        case Page::Summary:
            ShowSummaryPage();
            break;
        case Page::Install:
            RunInstallPhase();
            break;
        case Page::Finish:
            Finish();
            break;
    }
    SettlePage();
}

// Whatever page now shows, the keyboard reaches it: its controls have their
// access keys, and the focus is on the licence text to be read, else on
// Next. A control of the page before may have had the focus and be hidden
// now; keys would go to it.
void TWizardDlg::SettlePage() {
    AssignAccessKeys();
    Control& focus = page_ == Page::Licence ? LicenceRe : NextBtn;
    if (focus.Showing() && focus.Enabled()) focus.Focus();
}

// A move that leads nowhere (Back on the first page, Next after the last)
// does nothing.
void TWizardDlg::Go(Move move) {
    if (move == Move::Next && page_ == Page::Folder && !FolderMayBeTaken()) return;
    const Page to = PageAfter(page_, move, {env_.clientServer, AddLinkToStartCBx.Checked()});
    if (to == page_) return;
    page_ = to;
    ShowPage();
}

void TWizardDlg::NextBtnClick() { Go(Move::Next); }

void TWizardDlg::BackBtnClick() { Go(Move::Back); }

void TWizardDlg::ShowWelcomePage() {
    Label1.SetCaption(Formatted("Добро пожаловать!", "cWelcome"));
    Label2.SetCaption(Text(kWarning1, "cWarning1", lang::COMMON) + " " + Text(kWarning2, "cWarning2", lang::COMMON));
    Label2.SetTop(234);
    Label3.SetCaption(Text("Выберите язык:", "cSelectLang"));
    Label6.SetCaption(Formatted("Эта программа установит %s %s на Ваш компьютер.", "cTitle1"));
    ShowControlsOf(Screen::Welcome);
    NextBtn.SetEnabled(true);
    BackBtn.SetEnabled(false);
}

void TWizardDlg::ShowInstallTypePage() {
    Label1.SetCaption(Text("Выберите тип установки", "cInstallType"));
    Label2.SetCaption(
        Text("При установке на рабочее место пользователя выберите вариант \"Клиент\". "
             "При установке на компьютер, оборудованный факс-модемом выберите вариант \"Сервер\"",
             "cTypeInstall"));
    Label6.SetCaption(Text("Выберите вариант установки:", "cSelectInstType"));
    ShowControlsOf(Screen::InstallType);
    BackBtn.SetEnabled(true);
    NextBtn.SetEnabled(true);
}

void TWizardDlg::ShowLicencePage() {
    // The install script follows the installation type, and so does the
    // remote-control script row: the client hides it, and choosing the
    // server again brings it back unless the edition has no voice.
    if (env_.clientServer)
        config_.ScriptIniName = ServerRb.Checked() ? "server.ini" : "client.ini";
    else
        config_.ScriptIniName = "setup.ini";
    ShowOfferedFileKindRows();
    Label1.SetCaption(Text("Лицензионное соглашение", "cLicense"));
    Label2.SetCaption(
        Text("Я подтверждаю, что я читал это соглашение, понял его смысл, соглашаюсь и намереваюсь "
             "быть юридически связанным этим.",
             "cIReadLicense"));
    Label2.SetTop(228);
    Label6.SetCaption(Text("Внимательно прочитайте Лицензионное соглашение:", "cReadLicense"));
    LicenceRe.SetBounds({178, 65, 305, 150});
    if (auto licence = ReadLicenceText(machine_.files, config_.MediumFile(config_.LicenseFileName)))
        LicenceRe.SetCaption(std::move(*licence));
    ShowControlsOf(Screen::Licence);
    BackBtn.SetEnabled(true);
    NextBtn.SetEnabled(false);
}

void TWizardDlg::ShowFolderPage() {
    OpenFolderLists();
    // The proposed folder keeps its text: when it lies on another drive than
    // the one shown, the lists only follow it there.
    if (!env_.InstallDir.empty()) {
        const int drive = DriveItem(DriveCmb, env_.InstallDir[0]);
        if (drive >= 0 && drive != DriveCmb.ItemIndex()) {
            DriveCmb.SetItemIndex(drive);
            OpenFolder(DirectoryLbx, machine_.files, machine_.files.DriveCurrentDirectory(SelectedDrive(DriveCmb)));
        }
    }
    PathEdit.SetCaption(env_.InstallDir);
    Label1.SetCaption(Text("Выбор папки для установки", "cSelectionDir"));
    const std::string mbyte = " " + Text("Мбайт", "cMbyte");
    Label5.SetCaption(Text("Требуется", "cNeed") + ": " + MegabytesWithTenth(config_.NeedDiskSpace) + mbyte + "\n\r" +
                      Text("Имеется на диске", "cExest") + ": " + MegabytesWithTenth(SelectedDriveFreeBytes()) + mbyte);
    Label6.SetCaption(Text("Выберите папку для установки:", "cSelectDir"));
    ShowControlsOf(Screen::Folder);
}

void TWizardDlg::ShowShortcutsPage() {
    if (DirectoryLbx.Visible()) {
        std::string folder = PathEdit.Caption();
        if (folder.ends_with('\\')) folder.pop_back();
        env_.InstallDir = std::move(folder);
    }
    Label1.SetCaption(Text("Создание значков", "cSelectLinks"));
    Label6.SetCaption(Text("Укажите, должна ли программа установки создавать значки на рабочем столе и в меню \"Пуск\"",
                           "cSelectRunLinks") +
                      ":");
    ShowControlsOf(Screen::Shortcuts);
}

// The checks that guard the group page: an earlier version 4 in the chosen
// folder, and the free space of the chosen drive.
bool TWizardDlg::GroupPageMayOpen() {
    if (!env_.PrevVersion.empty() && env_.PrevVersion[0] == '4' && text::TextEqual(env_.InstallDir, env_.PrevPath)) {
        ShowMessageDlg(Text("Вы не можете поставить 5-ю версию поверх 4-й. Измените папку для установки или "
                            "удалите старую версию.",
                            "cErrorVersion"),
                       DialogType::Confirmation, lang::mbOK);
        return false;
    }
    if (static_cast<std::int64_t>(config_.NeedDiskSpace) > SelectedDriveFreeBytes()) {
        const std::string question = Text(
            "На выбранном диске недостаточно свободного места. Вы уверены, что "
            "хотите продолжить установку?",
            "cSizeError");
        if (ShowMessageDlg(question, DialogType::Confirmation, lang::mbYes | lang::mbNo) != platform::mrYes) {
            FormClose();
            return false;
        }
    }
    return true;
}

void TWizardDlg::ShowGroupPage() {
    if (!GroupPageMayOpen()) {
        page_ = Page::Shortcuts;
        return;
    }
    PathEdit.SetCaption(config_.VersionNumber.empty() ? config_.ProductName
                                                      : config_.ProductName + " " + config_.VersionNumber);
    Label6.SetCaption(Text("Введите название группы программ", "cInputGroup") + ":");
    Label1.SetCaption(Text("Выбор группы программ в меню Пуск", "cSelectGroup"));
    ShowControlsOf(Screen::Group);
}

void TWizardDlg::ShowFileTypesPage() {
    NextBtn.SetCaption(Text(" Далее >>", "cNext"));
    Label1.SetCaption(Text("Выбор типов файлов", "cSelectTypeFile"));
    Label6.SetCaption(Text("Выберите типы файлов для ассоциации с приложениями", "cSelectExt") + ":");
    ShowControlsOf(Screen::FileTypes);
}

void TWizardDlg::ShowSummaryPage() {
    LicenceRe.ClearText();
    LicenceRe.SetBounds({LicenceRe.Bounds().left, 102, 305, 190});
    LicenceRe.AddLine(Text("Папка для установки", "cInstallDir") + ":");
    LicenceRe.AddLine(kSummaryIndent + env_.InstallDir);
    if (AddLinkToStartCBx.Checked()) {
        LicenceRe.AddLine("");
        LicenceRe.AddLine(Text("Группа в меню Пуск", "cStartGroup") + ":");
        LicenceRe.AddLine(kSummaryIndent + PathEdit.Caption());
    }
    if (!env_.manifest) {
        LicenceRe.AddLine("");
        LicenceRe.AddLine(Text("Установочный носитель не проверен: на нём нет описи файлов.", "cNotVerified"));
    }
    NextBtn.SetCaption(Text("Установить", "cInstall"));
    Label6.SetCaption(Formatted("Готово", "cReady"));
    Label1.SetCaption(Text("Все готово к установке", "cAllReady"));
    Label4.SetCaption(Text("Текущие установки", "cCurrentSeting") + ":");
    ShowControlsOf(Screen::Summary);
}

}  // namespace kl::wizard
