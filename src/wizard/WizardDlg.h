// The wizard: one dialog whose controls all pages share. Its creation
// handler runs the start-up; its pages lead the user from the language
// choice to the summary.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/FileKind.h"
#include "config/Environment.h"
#include "config/ProductResources.h"
#include "config/SetupConfig.h"
#include "forms/CopyFilesForm.h"
#include "engine/JournaledInstall.h"
#include "install/InstallChoices.h"
#include "lang/Language.h"
#include "platform/Platform.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "wizard/FolderVerdict.h"
#include "wizard/PageFlow.h"
#include "wizard/ShownControls.h"

namespace kl::wizard {

using ui::Control;
using ui::ControlKind;

class TWizardDlg : public ui::Form {
public:
    TWizardDlg(platform::Machine& machine, ui::Application& application);

    // Start-up: configuration, platform, language, then the machine; the
    // edition, the product's title and the wizard's picture as `resources`
    // tell them.
    void FormCreate(const config::ProductResources& resources);
    void FormDestroy();
    void FormClose();

    void SelectLangCmbChange();
    void NextBtnClick();
    void BackBtnClick();
    void CancelBtnClick();
    void YesBtnClick();
    void NoBtnClick();
    void ShowPage();

    // The localized text of `key`; "formatted" texts get ProductName and VersionNumber.
    std::string Text(const char* builtIn, const char* key, int section = lang::SETUP) const;
    std::string Formatted(const char* builtIn, const char* key, int section = lang::SETUP) const;
    int ShowMessageDlg(const std::string& text, platform::DialogType type, unsigned buttons);

    const config::SetupConfig& Config() const { return config_; }
    const config::Environment& Env() const { return env_; }
    const lang::Language& Lang() const { return language_; }
    platform::Machine& Machine() const { return machine_; }
    std::uint8_t PageIndex() const { return static_cast<std::uint8_t>(page_); }
    Page CurrentPage() const { return page_; }

    // The controls, laid out as the form resource has them.
    Control Image1{*this, "Image1", ControlKind::Picture, {0, 0, 164, 314}};
    Control Label1{*this, "Label1", ControlKind::Label, {178, 4, 289, 35}};
    Control Label6{*this, "Label6", ControlKind::Label, {178, 41, 305, 64}};
    Control Label4{*this, "Label4", ControlKind::Label, {178, 80, 305, 16}};
    Control Label3{*this, "Label3", ControlKind::Label, {178, 106, 289, 81}};
    Control SelectLangCmb{*this, "SelectLangCmb", ControlKind::ComboBox, {306, 137, 145, 21}};
    Control Label2{*this, "Label2", ControlKind::Label, {178, 234, 305, 65}};
    Control Label5{*this, "Label5", ControlKind::Label, {178, 271, 289, 33}};
    Control Bevel{*this, "Bevel", ControlKind::Bevel, {176, 230, 309, 2}};
    Control LicenceRe{*this, "LicenceRe", ControlKind::RichEdit, {178, 67, 121, 182}};
    Control YesBtn{*this, "YesBtn", ControlKind::Button, {384, 273, 100, 23}};
    Control NoBtn{*this, "NoBtn", ControlKind::Button, {280, 273, 99, 23}};
    Control PathEdit{*this, "PathEdit", ControlKind::Edit, {178, 65, 305, 21}};
    Control DirectoryLbx{*this, "DirectoryLbx", ControlKind::DirectoryList, {178, 87, 305, 138}};
    Control DriveCmb{*this, "DriveCmb", ControlKind::DriveCombo, {178, 225, 305, 19}};
    Control GroupLbx{*this, "GroupLbx", ControlKind::ListBox, {178, 88, 305, 195}};
    Control AllBtn{*this, "AllBtn", ControlKind::Button, {311, 273, 84, 23}};
    Control NoneBtn{*this, "NoneBtn", ControlKind::Button, {399, 273, 84, 23}};
    Control Panel1{*this, "Panel1", ControlKind::Panel, {0, 348 - 34, 494, 34}};
    Control NextBtn{*this, "NextBtn", ControlKind::Button, {399, 8, 84, 23}, &Panel1};
    Control CancelBtn{*this, "CancelBtn", ControlKind::Button, {175, 8, 84, 23}, &Panel1};
    Control BackBtn{*this, "BackBtn", ControlKind::Button, {312, 8, 84, 23}, &Panel1};
    Control Panel2{*this, "Panel2", ControlKind::Panel, {178, 82, 305, 192}};
    Control Label7{*this, "Label7", ControlKind::Label, {1, 1, 88, 29}, &Panel2};
    Control Label8{*this, "Label8", ControlKind::Label, {89, 1, 216, 29}, &Panel2};
    Control KLXCBx{*this, "KLXCBx", ControlKind::CheckBox, {1, 34, 56, 15}, &Panel2};
    Control Image2{*this, "Image2", ControlKind::Picture, {89, 34, 16, 16}, &Panel2};
    Control Label16{*this, "Label16", ControlKind::Label, {113, 34, 192, 16}, &Panel2};
    Control KLCCBx{*this, "KLCCBx", ControlKind::CheckBox, {1, 54, 56, 15}, &Panel2};
    Control Image8{*this, "Image8", ControlKind::Picture, {89, 54, 16, 16}, &Panel2};
    Control Label9{*this, "Label9", ControlKind::Label, {113, 54, 192, 16}, &Panel2};
    Control KLLCBx{*this, "KLLCBx", ControlKind::CheckBox, {1, 74, 56, 15}, &Panel2};
    Control Image4{*this, "Image4", ControlKind::Picture, {89, 74, 16, 16}, &Panel2};
    Control Label18{*this, "Label18", ControlKind::Label, {113, 74, 192, 16}, &Panel2};
    Control BKLCBx{*this, "BKLCBx", ControlKind::CheckBox, {1, 94, 56, 15}, &Panel2};
    Control Image3{*this, "Image3", ControlKind::Picture, {89, 94, 16, 16}, &Panel2};
    Control Label17{*this, "Label17", ControlKind::Label, {113, 94, 192, 16}, &Panel2};
    Control KLSCBx{*this, "KLSCBx", ControlKind::CheckBox, {1, 114, 56, 15}, &Panel2};
    Control Image6{*this, "Image6", ControlKind::Picture, {89, 114, 16, 16}, &Panel2};
    Control Label20{*this, "Label20", ControlKind::Label, {113, 114, 192, 16}, &Panel2};
    Control MIXCBx{*this, "MIXCBx", ControlKind::CheckBox, {1, 134, 56, 15}, &Panel2};
    Control Image5{*this, "Image5", ControlKind::Picture, {89, 134, 16, 16}, &Panel2};
    Control Label19{*this, "Label19", ControlKind::Label, {113, 134, 192, 16}, &Panel2};
    Control KLACBx{*this, "KLACBx", ControlKind::CheckBox, {1, 154, 56, 15}, &Panel2};
    Control Image7{*this, "Image7", ControlKind::Picture, {89, 154, 16, 16}, &Panel2};
    Control Label21{*this, "Label21", ControlKind::Label, {113, 154, 192, 32}, &Panel2};
    Control Panel3{*this, "Panel3", ControlKind::Panel, {179, 135, 305, 59}};
    Control AddLinkToStartCBx{*this, "AddLinkToStartCBx", ControlKind::CheckBox, {0, 0, 305, 17}, &Panel3};
    Control AddLinkToDeskTopCBx{*this, "AddLinkToDeskTopCBx", ControlKind::CheckBox, {0, 21, 305, 17}, &Panel3};
    Control AddLinkToQuickLaunchCBx{*this, "AddLinkToQuickLaunchCBx", ControlKind::CheckBox, {0, 42, 305, 17}, &Panel3};
    Control Panel4{*this, "Panel4", ControlKind::Panel, {179, 135, 305, 59}};
    Control RunProgCBx{*this, "RunProgCBx", ControlKind::CheckBox, {0, 0, 305, 17}, &Panel4};
    Control RunProgGroupCBx{*this, "RunProgGroupCBx", ControlKind::CheckBox, {0, 21, 305, 17}, &Panel4};
    Control UndoCBx{*this, "UndoCBx", ControlKind::CheckBox, {0, 42, 305, 17}, &Panel4};
    Control Panel5{*this, "Panel5", ControlKind::Panel, {179, 81, 305, 122}};
    Control ClientRb{*this, "ClientRb", ControlKind::RadioButton, {56, 48, 249, 17}, &Panel5};
    Control ServerRb{*this, "ServerRb", ControlKind::RadioButton, {56, 72, 249, 17}, &Panel5};

    // Folder page: the folder list, the drive list linked to it, the path.
    void DirectoryLbxChange();
    void DriveCmbChange();
    void PathEditChange();
    // The folder page's verdict on the folder in the path field.
    FolderVerdict JudgeChosenFolder();
    // Why the folder page refuses a folder, or what it asks of one that
    // holds files, in the selected language.
    std::string FolderText(const FolderVerdict& verdict) const;
    // Takes the files `folder` holds as agreed to: the folder page asks no
    // more about them.
    void AcceptFilesIn(std::string folder) { filesAcceptedIn_ = std::move(folder); }
    // Group page, and the check-all buttons of the option pages.
    void GroupLbxClick();
    void AllBtnClick();
    void NoneBtnClick();

    // The box of the file-types page that ticks `kind`.
    Control& BoxOf(FileKind kind);
    const Control& BoxOf(FileKind kind) const;

    // The user's choices as the install phase takes them.
    install::InstallChoices Choices() const;
    // The finish page, the last step of the install phase.
    void ShowFinishPage(bool offerProgramGroup);
    // The page an installation that did not complete ends on: what failed,
    // and the offer to put the computer back as it was.
    void ShowFailurePage(const engine::InstallFailure& failure);
    // The windows the install phase hides and repaints; without them the
    // install phase leaves other windows alone.
    void SetInstallWindows(ui::Form& backdrop, forms::TCopyFilesForm& progress);
    // Lets the windows handle the messages waiting for them (the finish
    // page); without it nothing waits.
    std::function<void()> processMessages;
    // Called when Install is pressed, before the install phase starts.
    std::function<void()> onInstall;
    // Called with each status line the install phase shows.
    std::function<void(const std::string&)> onStatus;
    // Called with each line of the install phase for the run log alone.
    std::function<void(const std::string&)> onNote;
    // The medium's manifest as start-up checked it; without one the medium
    // is not verified, and the summary says so.
    void TrustMedium(std::optional<trust::MediumManifest> manifest) { env_.manifest = std::move(manifest); }
    // True once the install phase has reached the finish page.
    bool Installed() const { return installed_; }
    // The files the install phase could not copy.
    int FailedCopies() const { return failedCopies_; }
    // The files in use that are replaced when Windows next starts.
    int FilesAtRestart() const { return filesAtRestart_; }
    // Paints what waits to be painted in the program's windows and handles
    // nothing else; called while a large file is copied.
    std::function<void()> paintWindows;

private:
    void SetUpPageControls();
    // Shows the controls of `screen`, hiding those of the others.
    void ShowControlsOf(Screen screen);
    void SettlePage();
    void LayOutFileKindRows();
    void TranslateFileKindRows();
    // The rows the edition and the installation type offer, the others
    // hidden.
    void ShowOfferedFileKindRows();
    void CloseFailurePage();
    // The finish page says that a restart of Windows completes the
    // installation, and no longer offers to start the program, whose files
    // are not all in place yet.
    void TellRestartNeeded();
    void ShowWelcomePage();
    void ShowInstallTypePage();
    void ShowLicencePage();
    void ShowFolderPage();
    void ShowShortcutsPage();
    void ShowGroupPage();
    void ShowFileTypesPage();
    void ShowSummaryPage();
    void Go(Move move);
    void RunInstallPhase();
    void Finish();
    bool GroupPageMayOpen();
    // Next on the folder page: a refused folder is told and the page stays;
    // a folder holding other files is asked about first.
    bool FolderMayBeTaken();
    void DriveListChanged();
    void OpenFolderLists();
    std::int64_t SelectedDriveFreeBytes();
    void CheckAll(bool checked);

    ui::Form* backdrop_ = nullptr;
    forms::TCopyFilesForm* progress_ = nullptr;

private:
    void LayOut();
    bool ReadPlatformCode(std::string& failedName);
    void SetUpLanguage();
    void LoadError(const std::string& name);
    void StopStartup(const std::string& message);
    bool CheckSpooler();
    void TakeResources(const config::ProductResources& resources);
    void FillDriveList();
    void PointFolderListAt(const std::string& folder);

    platform::Machine& machine_;
    // The changes of an installation that did not complete, until its
    // failure page closes.
    std::unique_ptr<journal::JournaledMachine> journaled_;
    ui::Application& application_;
    config::SetupConfig config_;
    config::Environment env_;
    lang::Language language_;
    Page page_ = Page::Welcome;
    bool installed_ = false;
    int failedCopies_ = 0;
    int filesAtRestart_ = 0;
    std::string filesAcceptedIn_;
};

}  // namespace kl::wizard
