/*
 * Drives the setup process's wizard from outside. WaitForWizard finds it, and NextPage clicks Next
 * and waits for a named control to show; WalkToFolderPage chains these steps. Each wait returns
 * null or false instead of stopping, so callers assert on the result.
 */
#include "SetupSession.h"

namespace kl::e2e {

HWND SetupSession::WaitForWizard() {
    HWND wizard = nullptr;
    const bool shown = WaitUntil(
        [&] {
            wizard = FindTopWindow(L"TWizardDlg", ProcessId());
            // The wizard counts as shown only once it is visible and Label1 has text, so no click
            // lands on a welcome page not yet filled.
            if (!wizard || !IsVisible(wizard)) return false;
            HWND label = FindControl(wizard, L"Label1");
            return label && !Text(label).empty();
        },
        kFirstWindowTimeout);
    EXPECT_TRUE(shown) << "the wizard did not show its welcome page";
    return shown ? wizard : nullptr;
}

HWND SetupSession::WalkToFolderPage(HWND wizard) {
    auto control = [&](const wchar_t* name) { return FindControl(wizard, name); };
    if (!NextPage(wizard, L"YesBtn")) return nullptr;
    Click(control(L"YesBtn"));
    // After YesBtn is clicked, Next must become enabled before the walk moves on. Any failed step
    // returns null.
    if (!WaitUntil([&] { return IsEnabled(control(L"NextBtn")); }, kReactionTimeout)) return nullptr;
    return NextPage(wizard, L"PathEdit") ? control(L"PathEdit") : nullptr;
}

bool SetupSession::NextPage(HWND wizard, const wchar_t* shown) {
    Click(FindControl(wizard, L"NextBtn"));
    return WaitUntil([&] { return IsVisible(FindControl(wizard, shown)); }, kReactionTimeout);
}

std::wstring SetupSession::WizardText(HWND wizard, const std::wstring& control) {
    HWND window = FindControl(wizard, control);
    EXPECT_NE(window, nullptr) << "no control " << ::testing::PrintToString(control);
    // For a missing control the EXPECT above has already recorded a failure. The marker text then
    // makes the caller's comparison fail with a readable value.
    return window ? Caption(window) : L"<missing>";
}

std::wstring SetupSession::English(const std::wstring& section, const std::wstring& key) const {
    wchar_t value[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, 1024, Medium().File(L"English.lng").c_str());
    return value;
}

}  // namespace kl::e2e
