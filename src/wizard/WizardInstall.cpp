// The install phase seen from the wizard: the choices handed over once, the
// finish page the phase ends with, and the finish itself.
#include <algorithm>
#include <cstdint>

#include "base/Product.h"
#include "install/InstallContext.h"
#include "install/InstallScreens.h"
#include "engine/InstallSequence.h"
#include "lang/Format.h"
#include "text/Path.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

namespace {

// The wizard and the windows around it, as the install sequence sees them.
// Without windows (in tests) only the wizard's own part is shown.
class WizardScreens : public install::InstallScreens {
public:
    WizardScreens(TWizardDlg& wizard, ui::Form* backdrop, forms::TCopyFilesForm* progress)
        : wizard_(wizard), backdrop_(backdrop), progress_(progress) {}

    void HideWizard() override { wizard_.Hide(); }
    void ShowProgress(const std::string& caption) override {
        if (!progress_) return;
        progress_->SetCaption(caption);
        progress_->Show();
    }
    void ShowStatus(const std::string& text) override {
        if (!progress_) return;
        progress_->Label3.SetCaption(text);
        progress_->Repaint();
    }
    void ShowCopyFace(const std::string& label) override {
        if (!progress_) return;
        progress_->Image.Hide();
        progress_->Label3.SetCaption("");
        progress_->ProgressBar.Show();
        progress_->Label1.SetCaption(label);
        progress_->Repaint();
    }
    void ShowStepFace() override {
        if (!progress_) return;
        progress_->Label1.SetCaption("");
        progress_->ProgressBar.Hide();
        progress_->Image.Show();
    }
    void RepaintProgress() override {
        if (progress_) progress_->Repaint();
    }
    void ShowCopying(const std::string& text) override {
        if (!progress_) return;
        progress_->Label1.SetCaption(text);
        progress_->Repaint();
    }
    void SetProgressMaximum(std::int32_t maximum) override {
        if (progress_) progress_->ProgressBar.SetRange(maximum);
    }
    void AdvanceProgress(std::uint64_t bytes) override {
        if (!progress_) return;
        const auto& bar = progress_->ProgressBar;
        const std::uint64_t position = static_cast<std::uint64_t>(bar.Position()) + bytes;
        progress_->ProgressBar.SetPosition(static_cast<int>(std::min<std::uint64_t>(position, INT32_MAX)));
    }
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
    forms::TCopyFilesForm* progress_;
};

}  // namespace

void TWizardDlg::SetInstallWindows(ui::Form& backdrop, forms::TCopyFilesForm& progress) {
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
    const install::InstallChoices choices = Choices();
    install::InstallContext context{.machine = machine_,
                                    .config = config_,
                                    .env = env_,
                                    .choices = choices,
                                    .language = language_,
                                    .screens = screens};
    engine::RunInstallSequence(context, application_);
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
    if (RunProgGroupCBx.Checked()) machine_.shell.Open(text::JoinPath(env_.ProgramsDir, PathEdit.Caption()), "", "");
    if (processMessages) processMessages();
    if (RunProgCBx.Checked()) machine_.shell.Open(text::JoinPath(env_.InstallDir, product::kMainProgram), "", "");
    if (processMessages) processMessages();
    application_.Terminate();
}

}  // namespace kl::wizard
