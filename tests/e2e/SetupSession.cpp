#include "SetupSession.h"

namespace kl::e2e {

HWND SetupSession::WaitForWizard() {
    HWND wizard = nullptr;
    const bool shown = WaitUntil(
        [&] {
            wizard = FindTopWindow(L"TWizardDlg", ProcessId());
            if (!wizard || !IsVisible(wizard)) return false;
            HWND label = FindControl(wizard, L"Label1");
            return label && !Text(label).empty();
        },
        kFirstWindowTimeout);
    EXPECT_TRUE(shown) << "the wizard did not show its welcome page";
    return shown ? wizard : nullptr;
}

std::wstring SetupSession::WizardText(HWND wizard, const std::wstring& control) {
    HWND window = FindControl(wizard, control);
    EXPECT_NE(window, nullptr) << "no control " << ::testing::PrintToString(control);
    return window ? Text(window) : L"<missing>";
}

std::wstring SetupSession::English(const std::wstring& section, const std::wstring& key) const {
    wchar_t value[1024] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", value, 1024, Medium().File(L"English.lng").c_str());
    return value;
}

}  // namespace kl::e2e
