// Cancel asks for confirmation: "No" keeps the wizard, "Yes" ends setup.
#include <gtest/gtest.h>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

class Cancel : public SetupSession {
protected:
    // Clicks Cancel and waits for a message dialog of the setup process. On a timeout it records a
    // failure and returns an empty dialog, whose null window the caller's ASSERT_NE then stops on.
    // The title, question and two buttons are checked, but a mismatch does not stop the test.
    MessageDialog PressCancel(HWND wizard) {
        Click(FindControl(wizard, L"CancelBtn"));
        const auto dialog = WaitForMessageDialog(kReactionTimeout, ProcessId());
        if (!dialog) {
            ADD_FAILURE() << "no confirmation after Cancel";
            return {};
        }
        EXPECT_EQ(dialog->title, L"Подтверждение");
        EXPECT_EQ(dialog->text, L"Вы действительно хотите прервать установку?");
        EXPECT_EQ(dialog->buttons, (std::vector<std::wstring>{L"&Да", L"&Нет"}));
        return *dialog;
    }
};

TEST_F(Cancel, NoKeepsTheWizardAndYesEndsSetup) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);

    const MessageDialog first = PressCancel(wizard);
    ASSERT_NE(first.window, nullptr);
    ASSERT_TRUE(PressDialogButton(first, L"&Нет"));
    // Waits until the process shows no message dialog, so the exit check that follows measures the
    // wizard and not the closing dialog.
    ASSERT_TRUE(WaitUntil([&] { return !FindMessageDialog(ProcessId()); }, kReactionTimeout));
    // A one-second wait that times out shows that "No" left the process running.
    EXPECT_FALSE(Process().WaitForExit(Milliseconds(1000)));
    EXPECT_TRUE(IsVisible(wizard));

    const MessageDialog second = PressCancel(wizard);
    ASSERT_NE(second.window, nullptr);
    ASSERT_TRUE(PressDialogButton(second, L"&Да"));
    EXPECT_TRUE(Process().WaitForExit(kReactionTimeout)) << "setup.exe still runs after confirming";
}

}  // namespace
}  // namespace kl::e2e
