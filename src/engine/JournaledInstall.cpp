#include "engine/JournaledInstall.h"

#include <exception>

#include "base/EndProgram.h"
#include "engine/InstallSequence.h"

namespace kl::engine {
namespace {

// The sequence's screens, remembering the last status text shown: the step
// a failure belongs to.
class StatusMemory : public install::InstallScreens {
public:
    explicit StatusMemory(install::InstallScreens& screens) : screens_(screens) {}
    const std::string& LastStatus() const { return status_; }

    void ShowStatus(const std::string& text) override {
        status_ = text;
        screens_.ShowStatus(text);
    }
    void HideWizard() override { screens_.HideWizard(); }
    void ShowProgress(const std::string& caption) override { screens_.ShowProgress(caption); }
    void ShowCopyFace(const std::string& label) override { screens_.ShowCopyFace(label); }
    void ShowStepFace() override { screens_.ShowStepFace(); }
    void RepaintProgress() override { screens_.RepaintProgress(); }
    // The file being copied is the step a failure belongs to.
    void ShowCopying(const std::string& text) override {
        status_ = text;
        screens_.ShowCopying(text);
    }
    void SetProgressMaximum(std::int32_t maximum) override { screens_.SetProgressMaximum(maximum); }
    void ShowFileProgress(std::uint64_t copied) override { screens_.ShowFileProgress(copied); }
    void AdvanceProgress(std::uint64_t bytes) override { screens_.AdvanceProgress(bytes); }
    void ShowFinishPage(bool offerProgramGroup) override { screens_.ShowFinishPage(offerProgramGroup); }
    void HideProgress() override { screens_.HideProgress(); }
    void ShowWizard() override { screens_.ShowWizard(); }
    void UpdateBackdrop() override { screens_.UpdateBackdrop(); }

private:
    install::InstallScreens& screens_;
    std::string status_;
};

}  // namespace

JournaledResult RunJournaledInstall(const install::InstallContext& context, journal::JournaledMachine& journaled,
                                    const ui::Application& application) {
    platform::Machine machine = journaled.Machine();
    StatusMemory screens(context.screens);
    const install::InstallContext journaledContext{.machine = machine,
                                                   .config = context.config,
                                                   .env = context.env,
                                                   .choices = context.choices,
                                                   .language = context.language,
                                                   .screens = screens};
    journal::Journal& journal = journaled.TheJournal();
    try {
        const InstallOutcome outcome = RunInstallSequence(journaledContext, application);
        journal.Commit();
        return {outcome, std::nullopt};
    } catch (const std::exception& error) {
        context.screens.HideProgress();
        return {{}, InstallFailure{screens.LastStatus(), error.what()}};
    } catch (...) {
        journal.Undo();
        throw;
    }
}

}  // namespace kl::engine
