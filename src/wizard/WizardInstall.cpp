// The install phase seen from the wizard: the choices handed over once, the
// finish page the phase ends with, and the finish itself.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/Product.h"
#include "cmdline/ExitCode.h"
#include "install/InstallContext.h"
#include "install/InstallScreens.h"
#include "engine/InstallSequence.h"
#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "registration/UninstallEntry.h"
#include "text/Path.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

namespace {

// The wizard and the windows around it, as the install sequence sees them.
// Without windows (in tests) only the wizard's own part is shown.
class WizardScreens : public install::InstallScreens {
public:
    WizardScreens(TWizardDlg& wizard, ui::Form* backdrop, forms::TCopyFilesForm* progress)
        : wizard_(wizard),
          backdrop_(backdrop),
          progress_(progress),
          copied_(progress ? static_cast<std::uint64_t>(progress->ProgressBar.Position()) : 0) {}

    void HideWizard() override { wizard_.Hide(); }
    void ShowProgress(const std::string& caption) override {
        if (!progress_) return;
        progress_->SetCaption(caption);
        progress_->Show();
    }
    void ShowStatus(const std::string& text) override {
        if (wizard_.onStatus) wizard_.onStatus(text);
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
        label_.reset();
        ShowPending();
        progress_->Label1.SetCaption("");
        progress_->ProgressBar.Hide();
        progress_->Image.Show();
    }
    void RepaintProgress() override {
        if (!progress_) return;
        ShowPending();
        progress_->Repaint();
    }
    // A copy of many small files would spend more time drawing than
    // copying (under Wine the themed bar paints itself at once, at every
    // new position): the file's name, the bar and the waiting paints reach
    // the screen at most once a frame, each time the latest, and whatever
    // is pending before the copy face goes.
    void ShowCopying(const std::string& text) override {
        if (!progress_) return;
        label_ = text;
        ShowWhenFrameDue();
    }
    void SetProgressMaximum(std::int32_t maximum) override {
        if (progress_) progress_->ProgressBar.SetRange(maximum);
    }
    void ShowFileProgress(std::uint64_t copied) override {
        if (!progress_) return;
        bar_ = copied_ + copied;
        if (ShowWhenFrameDue() && wizard_.paintWindows) wizard_.paintWindows();
    }
    void AdvanceProgress(std::uint64_t bytes) override {
        if (!progress_) return;
        copied_ += bytes;
        bar_ = copied_;
        ShowWhenFrameDue();
    }
    void ShowFinishPage(bool offerProgramGroup) override { wizard_.ShowFinishPage(offerProgramGroup); }
    void HideProgress() override {
        if (!progress_) return;
        ShowPending();
        progress_->Hide();
    }
    void ShowWizard() override { wizard_.Show(); }
    void UpdateBackdrop() override {
        if (progress_) ShowPending();
        if (backdrop_) backdrop_->Repaint();
    }
    void Note(const std::string& text) override {
        if (wizard_.onNote) wizard_.onNote(text);
    }

private:
    static constexpr std::chrono::milliseconds kFrame{30};

    // True when a frame was due and what was pending is now shown.
    bool ShowWhenFrameDue() {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastFrame_ < kFrame) return false;
        lastFrame_ = now;
        ShowPending();
        return true;
    }
    void ShowPending() {
        if (label_) {
            progress_->Label1.SetCaption(*label_);
            progress_->Label1.Repaint();
            label_.reset();
        }
        if (bar_) {
            progress_->ProgressBar.SetPosition(static_cast<int>(std::min<std::uint64_t>(*bar_, INT32_MAX)));
            bar_.reset();
        }
    }

    TWizardDlg& wizard_;
    ui::Form* backdrop_;
    forms::TCopyFilesForm* progress_;
    std::uint64_t copied_;              // the bar's position: the sizes of the files copied
    std::optional<std::string> label_;  // the name not yet on screen
    std::optional<std::uint64_t> bar_;  // the bar's position not yet on screen
    std::chrono::steady_clock::time_point lastFrame_;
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
    for (const FileKindFacts& facts : kFileKinds) choices.fileKinds.Set(facts.kind, BoxOf(facts.kind).Checked());
    choices.groupName = PathEdit.Caption();
    const int language = SelectLangCmb.ItemIndex();
    if (language >= 0) choices.language = SelectLangCmb.Items()[static_cast<std::size_t>(language)];
    return choices;
}

void TWizardDlg::RunInstallPhase() {
    if (onInstall) onInstall();
    WizardScreens screens(*this, backdrop_, progress_);
    const install::InstallChoices choices = Choices();
    install::InstallContext context{.machine = machine_,
                                    .config = config_,
                                    .env = env_,
                                    .choices = choices,
                                    .language = language_,
                                    .screens = screens};
    auto journaled = std::make_unique<journal::JournaledMachine>(machine_);
    const engine::JournaledResult result = engine::RunJournaledInstall(context, *journaled, application_);
    if (!result.failure) {
        failedCopies_ = result.outcome.failedCopies;
        filesAtRestart_ = result.outcome.filesAtRestart;
        installed_ = true;
        if (filesAtRestart_ > 0) TellRestartNeeded();
        return;
    }
    const engine::InstallFailure* failure = &*result.failure;
    journaled_ = std::move(journaled);
    // The error first, in the program's own dialog, then the page.
    lang::ShowMessageDlg(machine_.dialogs, language_, failure->step + "\n" + failure->message,
                         platform::DialogType::Error, lang::mbOK);
    ShowFailurePage(*failure);
    screens.UpdateBackdrop();
}

void TWizardDlg::ShowFailurePage(const engine::InstallFailure& failure) {
    ShowControlsOf(Screen::Failure);
    UndoCBx.SetCaption(Text("Вернуть компьютер в состояние до установки", "cUndo"));
    BackBtn.SetEnabled(false);
    std::string text =
        lang::FormatText(Text("Установка прервана на шаге \"%s\". Что было сделано, записано в файл %s.", "cFailedAt"),
                         {failure.step, text::JoinPath(env_.InstallDir, product::kInstallLog)});
    // What the product's libraries did has no way back.
    text += engine::IrreversibleNotes(journaled_->TheJournal(), language_);
    Label6.SetCaption(text);
    Label1.SetCaption(Text("Установка не завершена", "cNotComplete"));
    NextBtn.SetCaption(Text("Готово", "cReady", lang::COMMON));
    Show();
}

// Closing the failure page: the changes undone when the user asks so (what
// cannot be put back is named), or kept with the uninstall entry written,
// so that what was installed can be removed later.
void TWizardDlg::CloseFailurePage() {
    journal::Journal& journal = journaled_->TheJournal();
    if (UndoCBx.Checked()) {
        std::string unrestored;
        for (const journal::Unrestored& item : journal.Undo()) unrestored += "\n" + item.subject;
        if (!unrestored.empty())
            lang::ShowMessageDlg(machine_.dialogs, language_,
                                 Text("Не удалось вернуть в прежнее состояние:", "cUndoFailed") + unrestored,
                                 platform::DialogType::Error, lang::mbOK);
    } else {
        try {
            registration::AddUninstallInfo(machine_.registry, config_, language_, env_.InstallDir);
        } catch (const platform::SystemError&) {
            // The error that ended the installation has been shown.
        }
        journal.Commit();
    }
    journaled_.reset();
}

void TWizardDlg::ShowFinishPage(bool offerProgramGroup) {
    ShowControlsOf(Screen::Finish);
    RunProgGroupCBx.SetVisible(offerProgramGroup);
    RunProgGroupCBx.SetChecked(offerProgramGroup);
    BackBtn.SetEnabled(false);
    Label6.SetCaption(Formatted("Установка %s %s успешно завершена.", "cInstallOk"));
    Label1.SetCaption(Text("Завершение установки", "cComplete"));
    NextBtn.SetCaption(Text("Готово", "cReady", lang::COMMON));
}

void TWizardDlg::TellRestartNeeded() {
    Label6.SetCaption(Label6.Caption() + "\n\n" +
                      Text("Некоторые файлы заняты другими программами и будут заменены при следующем запуске "
                           "Windows. Чтобы завершить установку, перезагрузите компьютер.",
                           "cRestartNeeded"));
    RunProgCBx.SetChecked(false);
}

// The finish page's Next: opens the program group and starts the product as
// its options say, then ends the program.
void TWizardDlg::Finish() {
    if (journaled_) {
        CloseFailurePage();
        application_.exitCode = cmdline::ToInt(cmdline::ExitCode::InstallFailed);
        application_.Terminate();
        return;
    }
    if (RunProgGroupCBx.Checked()) machine_.shell.Open(text::JoinPath(env_.ProgramsDir, PathEdit.Caption()), "", "");
    if (processMessages) processMessages();
    if (RunProgCBx.Checked()) machine_.shell.Open(text::JoinPath(env_.InstallDir, product::kMainProgram), "", "");
    if (processMessages) processMessages();
    application_.Terminate();
}

}  // namespace kl::wizard
