// What every scenario shares: its own copy of the medium, the setup.exe
// started from it, and ways to wait for the wizard and the message dialog.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MediumCopy.h"
#include "Robot.h"
#include "SetupProcess.h"

namespace kl::e2e {

inline constexpr Milliseconds kFirstWindowTimeout{20000};
inline constexpr Milliseconds kReactionTimeout{10000};

class SetupSession : public ::testing::Test {
protected:
    void Start() { process_ = std::make_unique<SetupProcess>(medium_.Folder()); }

    DWORD ProcessId() const { return process_->Id(); }
    SetupProcess& Process() { return *process_; }
    const MediumCopy& Medium() const { return medium_; }

    // The wizard once it is on screen with its welcome text; fails the test
    // otherwise.
    HWND WaitForWizard();
    // From the welcome page of the standard edition, through the licence
    // (accepted), to the folder page; its path field, or null on failure.
    // A page's controls are made when the page first shows, so each is
    // looked for once its page is on screen.
    HWND WalkToFolderPage(HWND wizard);
    // Presses Next and waits for the page that shows the named control.
    bool NextPage(HWND wizard, const wchar_t* shown);
    // The text of the named control of the wizard as it reads on screen.
    std::wstring WizardText(HWND wizard, const std::wstring& control);
    // A value of the medium's English language file.
    std::wstring English(const std::wstring& section, const std::wstring& key) const;

private:
    MediumCopy medium_;
    std::unique_ptr<SetupProcess> process_;
};

}  // namespace kl::e2e
