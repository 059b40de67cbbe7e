// The install phase seen from the wizard: the choices handed over once, the
// finish page the phase ends with, and the finish itself.
#include "install/InstallScreens.h"
#include "install/InstallSequence.h"
#include "lang/Format.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

namespace {

// The wizard and the windows around it, as the install sequence sees them.
class WizardScreens : public install::InstallScreens {
public:
    WizardScreens(TWizardDlg& wizard, ui::Form* backdrop, ui::Form* progress)
        : wizard_(wizard), backdrop_(backdrop), progress_(progress) {}

    void ShowFinishPage(bool offerProgramGroup) override { wizard_.ShowFinishPage(offerProgramGroup); }
    void HideProgress() override {
        if (progress_) progress_->Hide();
    }
    void ShowWizard() override { wizard_.Show(); }
    void UpdateBackdrop() override {
        if (backdrop_) backdrop_->Repaint();
    }

private:
    TWizardDlg& wizard_;
    ui::Form* backdrop_;
    ui::Form* progress_;
};

}  // namespace

void TWizardDlg::SetInstallWindows(ui::Form& backdrop, ui::Form& progress) {
    backdrop_ = &backdrop;
    progress_ = &progress;
}

install::InstallChoices TWizardDlg::Choices() const {
    install::InstallChoices choices;
    choices.server = ServerRb.Checked();
    choices.client = ClientRb.Checked();
    choices.addLinkToStart = AddLinkToStartCBx.Checked();
    choices.addLinkToDeskTop = AddLinkToDeskTopCBx.Checked();
    choices.addLinkToQuickLaunch = AddLinkToQuickLaunchCBx.Checked();
    choices.klx = KLXCBx.Checked();
    choices.klc = KLCCBx.Checked();
    choices.klg = KLLCBx.Checked();
    choices.bkl = BKLCBx.Checked();
    choices.kls = KLSCBx.Checked();
    choices.mix = MIXCBx.Checked();
    choices.kla = KLACBx.Checked();
    choices.groupName = PathEdit.Caption();
    const int language = SelectLangCmb.ItemIndex();
    if (language >= 0) choices.language = SelectLangCmb.Items()[static_cast<std::size_t>(language)];
    return choices;
}

void TWizardDlg::RunInstallPhase() {
    WizardScreens screens(*this, backdrop_, progress_);
    install::RunInstallSequence(Choices(), screens);
}

void TWizardDlg::ShowFinishPage(bool offerProgramGroup) {
    RunProgGroupCBx.SetVisible(offerProgramGroup);
    RunProgGroupCBx.SetChecked(offerProgramGroup);
    RunProgCBx.Show();
    for (Control* c : {&Panel2, &Panel3}) c->Hide();
    Panel4.Show();
    for (Control* c : {&Label4, &PathEdit}) c->Hide();
    BackBtn.SetEnabled(false);
    for (Control* c : {&GroupLbx, &LicenceRe, &CancelBtn}) c->Hide();
    Label6.SetCaption(Formatted("Установка %s %s успешно завершена.", "cInstallOk"));
    Label1.SetCaption(Text("Завершение установки", "cComplete"));
    NextBtn.SetCaption(Text("Готово", "cReady", lang::COMMON));
}

// The finish page's Next: opens the program group and starts the product as
// its options say, then ends the program.
void TWizardDlg::Finish() {
    if (RunProgGroupCBx.Checked()) machine_.shell.Open(env_.ProgramsDir + "\\" + PathEdit.Caption(), "", "");
    if (processMessages) processMessages();
    if (RunProgCBx.Checked()) machine_.shell.Open(env_.InstallDir + "\\koralink.exe", "", "");
    if (processMessages) processMessages();
    application_.Terminate();
}

}  // namespace kl::wizard
