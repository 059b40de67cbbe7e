// The install sequence's screens for tests: records what the progress
// window and the wizard would show, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "install/InstallScreens.h"

namespace kl::test {

// Each call appends a line to events and updates the field it affects, so a test can check both
// the order of the calls and the final state of the screens.
class RecordingScreens : public install::InstallScreens {
public:
    std::vector<std::string> events;  // e.g. "status: Создание папок...", "copying: ..."
    std::vector<std::string> statuses;
    // Stays 100 until SetProgressMaximum is called.
    std::int32_t progressMaximum = 100;
    std::uint64_t progressPosition = 0;
    std::vector<std::uint64_t> fileProgress;  // what the bar showed during copies
    // The screens start with the wizard showing and the progress window hidden.
    bool wizardVisible = true;
    bool progressVisible = false;
    bool finishPage = false;

    // The comma runs Record before the flag changes, in one statement.
    void HideWizard() override { Record("hide wizard"), wizardVisible = false; }
    void ShowProgress(const std::string& caption) override { Record("progress: " + caption), progressVisible = true; }
    void ShowStatus(const std::string& text) override {
        statuses.push_back(text);
        Record("status: " + text);
    }
    void ShowCopyFace(const std::string& label) override { Record("copy face: " + label); }
    void ShowStepFace() override { Record("step face"); }
    void RepaintProgress() override { Record("repaint progress"); }
    void ShowCopying(const std::string& text) override { Record("copying: " + text); }
    void SetProgressMaximum(std::int32_t maximum) override {
        progressMaximum = maximum;
        Record("maximum: " + std::to_string(maximum));
    }
    // File progress and bar advances go only to their own fields, so they never appear in events.
    void ShowFileProgress(std::uint64_t copied) override { fileProgress.push_back(copied); }
    // Adds each byte count, so progressPosition is the total advanced so far.
    void AdvanceProgress(std::uint64_t bytes) override { progressPosition += bytes; }
    void ShowFinishPage(bool offerProgramGroup) override {
        finishPage = true;
        Record(offerProgramGroup ? "finish page with group" : "finish page");
    }
    void HideProgress() override { Record("hide progress"), progressVisible = false; }
    void ShowWizard() override { Record("show wizard"), wizardVisible = true; }
    void UpdateBackdrop() override { Record("backdrop"); }
    void Note(const std::string& text) override { Record("note: " + text); }

private:
    // Every recorded event passes through here.
    void Record(std::string event) { events.push_back(std::move(event)); }
};

}  // namespace kl::test
