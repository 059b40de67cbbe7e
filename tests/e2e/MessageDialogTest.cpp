// The message dialog's buttons, looked at on screen in the dialog itself:
// each is as wide as its text needs with the font it is drawn in, so the
// uninstaller's question whether to keep the user's data shows both answers
// whole, in every language the medium brings.
#include <gtest/gtest.h>

#include <windows.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "windows/MessageDialog.h"
#include "Robot.h"
#include "support/MediumEnglish.h"
#include "support/MemoryMachine.h"
#include "uninstall/UninstallTexts.h"

namespace kl::e2e {
namespace {

// Between a button's text and its sides at least its frame and focus
// rectangle.
constexpr int kLeastMargin = 4;

struct ButtonOnScreen {
    std::wstring caption;
    int textWidth = 0;
    int width = 0;
};

// The buttons of the message dialog this process shows, each measured with
// the font it holds on its own device context; then the first is pressed.
std::vector<ButtonOnScreen> ReadButtonsAndAnswer() {
    const auto dialog = WaitForMessageDialog(std::chrono::seconds(20), GetCurrentProcessId());
    if (!dialog) return {};
    std::vector<ButtonOnScreen> buttons;
    HWND first = nullptr;
    for (HWND child = GetWindow(dialog->window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        if (lstrcmpiW(className, L"Button") != 0) continue;
        if (!first) first = child;
        ButtonOnScreen button{Caption(child)};
        HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, button.caption.c_str(), static_cast<int>(button.caption.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        RECT r{};
        GetClientRect(child, &r);
        button.textWidth = size.cx;
        button.width = r.right - r.left;
        buttons.push_back(button);
    }
    if (first) Click(first);
    return buttons;
}

TEST(MessageDialogButtons, HoldTheirWholeTextsInEveryLanguage) {
    test::MemoryMachine machine;
    machine.AddProfile("D:\\English.lng", kMediumEnglish);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "built-in Russian");
        lang::Language language(machine.profiles);
        language.SetRussianIndex(1);
        language.Select(english ? 0 : 1, english ? "English" : "Russian", "D:");
        const uninstall::UninstallTexts texts(language);

        auto seen = std::async(std::launch::async, ReadButtonsAndAnswer);
        win32::Win32Dialogs dialogs;
        dialogs.ShowMessage(platform::DialogType::Confirmation, texts.Title(platform::DialogType::Confirmation),
                            texts.FullRemoval(), texts.FullRemovalButtons());
        const std::vector<ButtonOnScreen> buttons = seen.get();

        ASSERT_EQ(buttons.size(), 2u);
        for (const ButtonOnScreen& button : buttons)
            EXPECT_GE(button.width, button.textWidth + 2 * kLeastMargin)
                << ::testing::PrintToString(button.caption) << " in a button " << button.width << " wide";
    }
}

}  // namespace
}  // namespace kl::e2e
