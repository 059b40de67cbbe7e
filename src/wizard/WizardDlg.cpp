/*
 * Builds the wizard dialog: sets its fixed look, the welcome page's controls and the handlers of
 * the shared buttons. It then answers the language choice by captioning every shared control again
 * and rereading the language files. It also handles Cancel, the window's close and the licence's
 * Yes and No, each of which ends in the same abort question.
 */
#include "wizard/WizardDlg.h"

#include "base/Product.h"
#include "lang/Format.h"
#include "lang/LanguageList.h"
#include "lang/MessageDialog.h"

namespace kl::wizard {

using platform::DialogType;

// A 494 by 348 dialog; Panel1 is placed from this height (348 - 34) as the bottom strip.
TWizardDlg::TWizardDlg(platform::Machine& machine, ui::Application& application)
    : ui::Form("TWizardDlg", ui::FormStyle::Dialog, 494, 348),
      machine_(machine),
      application_(application),
      language_(machine.profiles) {
    // LayOut sets properties and handlers on the members, so it runs only once they are all built.
    LayOut();
}

void TWizardDlg::LayOut() {
    color = 0xFFFFFF;
    stayOnTop = true;
    Label1.font = {-15, true};
    Label1.wordWrap = Label1.centreVertically = true;
    Label6.wordWrap = Label4.wordWrap = Label2.wordWrap = true;
    Label3.wordWrap = Label3.centreVertically = true;
    Label2.font.height = -8;
    Label21.wordWrap = true;
    Label7.font.bold = Label8.font.bold = true;
    SelectLangCmb.SetSorted(true);
    GroupLbx.SetSorted(true);
    NextBtn.isDefault = true;
    CancelBtn.isCancel = true;
    // Back starts disabled because the wizard opens on the welcome page, from which PageAfter
    // leads nowhere back.
    BackBtn.SetEnabled(false);
    for (Control* panel : {&Panel2, &Panel3, &Panel4, &Panel5}) panel->white = true;
    // Until the start-up shows the first page, the welcome page's controls.
    ShowControlsOf(Screen::Welcome);
    ClientRb.SetCaption("Клиент");
    ServerRb.SetCaption("Сервер");
    // The client option is the default of the two.
    ClientRb.SetChecked(true);
    LayOutFileKindRows();
    // Every shortcut, finish and undo box starts ticked.
    for (Control* box :
         {&AddLinkToStartCBx, &AddLinkToDeskTopCBx, &AddLinkToQuickLaunchCBx, &RunProgCBx, &RunProgGroupCBx, &UndoCBx})
        box->SetChecked(true);

    SelectLangCmb.OnChange = [this] { SelectLangCmbChange(); };
    NextBtn.OnClick = [this] { NextBtnClick(); };
    BackBtn.OnClick = [this] { BackBtnClick(); };
    CancelBtn.OnClick = [this] { CancelBtnClick(); };
    YesBtn.OnClick = [this] { YesBtnClick(); };
    NoBtn.OnClick = [this] { NoBtnClick(); };
    OnCloseRequest = [this] { FormClose(); };
    // Binds the folder, group and check-all handlers, which live with those pages.
    SetUpPageControls();
}

std::string TWizardDlg::Text(const char* builtIn, const char* key, int section) const {
    return language_.GetLangStr(builtIn, key, section);
}

std::string TWizardDlg::Formatted(const char* builtIn, const char* key, int section) const {
    // Fills in ProductName, then VersionNumber, so a text with two %s gets the product first and
    // the version second.
    return lang::FormatText(Text(builtIn, key, section), {config_.ProductName, config_.VersionNumber});
}

int TWizardDlg::ShowMessageDlg(const std::string& text, DialogType type, unsigned buttons) {
    return lang::ShowMessageDlg(machine_.dialogs, language_, text, type, buttons);
}

void TWizardDlg::SelectLangCmbChange() {
    const int index = SelectLangCmb.ItemIndex();
    // With no selection (index -1), an empty name is passed on.
    const std::string name = index >= 0 ? SelectLangCmb.Items()[static_cast<std::size_t>(index)] : std::string();
    // Runs before the captions below, so each Text call reads the newly chosen language.
    language_.Select(index, name, config_.SourceDir);

    BackBtn.SetCaption(Text("<< Назад ", "cBack"));
    NextBtn.SetCaption(Text(" Далее >>", "cNext"));
    YesBtn.SetCaption(Text("Согласен", "cAccept"));
    NoBtn.SetCaption(Text("НЕ согласен", "cNotAccept"));
    CancelBtn.SetCaption(Text("Отмена", "cCancel", lang::COMMON));
    Label1.SetCaption(Formatted("Добро пожаловать!", "cWelcome"));
    Label3.SetCaption(Text("Выберите язык:", "cSelectLang"));
    Label6.SetCaption(Formatted("Эта программа установит %s %s на Ваш компьютер.", "cTitle1"));
    Label7.SetCaption(Text("Расширение", "cExt"));
    Label8.SetCaption(Text("Описание", "cDescription"));
    TranslateFileKindRows();
    AddLinkToStartCBx.SetCaption(Text("Добавить группу программ в меню \"Пуск\"", "cAddInStart"));
    AddLinkToDeskTopCBx.SetCaption(Text("Добавить значок на Рабочий стол", "cAddDesktop"));
    AddLinkToQuickLaunchCBx.SetCaption(Text("Добавить значок на панель \"Быстрый Запуск\"", "cAddQuickLaunch"));
    RunProgCBx.SetCaption(Text("Запустить программу", "cRunNow"));
    RunProgGroupCBx.SetCaption(Text("Открыть программную группу", "cRunProgGroup"));
    AllBtn.SetCaption(Text("Выбрать все", "cSelectAll"));
    NoneBtn.SetCaption(Text("Снять все", "cDeselectAll"));
    SetCaption(Text("Установка", "cInstallation") + " " + config_.ProductName + " " + config_.VersionNumber);
    // The application's title follows the window caption set just above.
    application_.SetTitle(Caption());
    // Comes after every caption is set, since it works from the final texts.
    AssignAccessKeys();

    // The language files are read under the built-in language's constant when the built-in
    // language is in use, otherwise under the chosen name.
    config::ReadLanguageFiles(machine_.profiles, config_, language_.BuiltIn() ? product::kBuiltInLanguage : name,
                              env_.platformCode);
}

void TWizardDlg::CancelBtnClick() {
    const std::string question = Text("Вы действительно хотите прервать установку?", "cRealyAbort");
    // Only Yes ends the application; any other answer leaves the wizard on its page.
    if (ShowMessageDlg(question, DialogType::Confirmation, lang::mbYes | lang::mbNo) == platform::mrYes)
        application_.Terminate();
}

// Closing the window asks the same question as Cancel.
void TWizardDlg::FormClose() { CancelBtnClick(); }

// Accepting the licence is what makes Next usable on the licence page.
void TWizardDlg::YesBtnClick() { NextBtn.SetEnabled(true); }

void TWizardDlg::NoBtnClick() {
    // If the user then declines to abort, Next stays disabled until Yes is pressed.
    NextBtn.SetEnabled(false);
    CancelBtnClick();
}

void TWizardDlg::FormDestroy() {
    // Releases the language and empties the group list.
    language_.Release();
    env_.GroupList.clear();
}

}  // namespace kl::wizard
