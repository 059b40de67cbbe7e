// Next and Back through the pages of both editions, with their skips, and
// the checks that guard the licence page and the group page.
#include <string>

#include "WizardFixture.h"
#include "WizardWalk.h"

namespace kl::test {
namespace {

using platform::DialogType;
using platform::mrNo;
using platform::mrYes;

// Uses the WizardFixture machine unchanged.
class Navigation : public WizardFixture {};

enum class Edition { Standard, ClientServer };
enum class Button { Next, Back };

// One table row: the edition, whether a Start menu group is wanted, the page walked to, the button
// pressed, and the page expected after it. Page 9 means past the finish page, where the program
// has ended.
struct Step {
    Edition edition;
    bool startGroup;  // AddLinkToStartCBx
    int page;
    Button button;
    int expected;
};

constexpr Edition S = Edition::Standard;
constexpr Edition CS = Edition::ClientServer;

// The standard edition skips page 1 (0 goes to 2). Without a group, page 5 is skipped both ways (4
// to 6 and 6 to 4). Rows whose expected page equals their start page check a disabled button.
const Step kSteps[] = {
    /* 0 */ {S, true, 0, Button::Next, 2},
    /* 1 */ {S, true, 0, Button::Back, 0},  // Back disabled
    /* 2 */ {S, true, 2, Button::Next, 3},  // after Accept
    /* 3 */ {S, true, 2, Button::Back, 0},
    /* 4 */ {S, true, 3, Button::Next, 4},
    /* 5 */ {S, true, 3, Button::Back, 2},
    /* 6 */ {S, true, 4, Button::Next, 5},
    /* 7 */ {S, false, 4, Button::Next, 6},
    /* 8 */ {S, true, 4, Button::Back, 3},
    /* 9 */ {S, true, 5, Button::Next, 6},
    /* 10 */ {S, true, 5, Button::Back, 4},
    /* 11 */ {S, true, 6, Button::Next, 7},
    /* 12 */ {S, true, 6, Button::Back, 5},
    /* 13 */ {S, false, 6, Button::Back, 4},
    /* 14 */ {S, true, 7, Button::Next, 8},
    /* 15 */ {S, true, 7, Button::Back, 6},
    /* 16 */ {S, true, 8, Button::Next, 9},
    /* 17 */ {S, true, 8, Button::Back, 8},  // Back disabled on the finish page
    /* 18 */ {CS, true, 0, Button::Next, 1},
    /* 19 */ {CS, true, 1, Button::Next, 2},
    /* 20 */ {CS, true, 1, Button::Back, 0},
    /* 21 */ {CS, true, 2, Button::Next, 3},
    /* 22 */ {CS, true, 2, Button::Back, 1},
    /* 23 */ {CS, false, 4, Button::Next, 6},
    /* 24 */ {CS, false, 6, Button::Back, 4},
    /* 25 */ {CS, true, 6, Button::Back, 5},
    /* 26 */ {CS, true, 8, Button::Next, 9},
};

TEST(NavigationTable, NextAndBackGoWhereTheTableSays) {
    for (std::size_t row = 0; row < std::size(kSteps); ++row) {
        const Step& step = kSteps[row];
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        // Page 1 exists only in the client-server edition, as rows 18 to 20 show.
        if (step.edition == CS) MakeClientServer(m);
        StartedWizard started(m);
        auto& w = started.wizard;
        w.AddLinkToStartCBx.SetChecked(step.startGroup);
        ASSERT_TRUE(WalkTo(w, step.page)) << "row " << row << ": stuck on page " << int(w.PageIndex());
        // The licence page keeps Next disabled until Yes is clicked, so Next rows from page 2
        // accept first.
        if (step.page == 2 && step.button == Button::Next) w.YesBtn.UserClick();
        (step.button == Button::Next ? w.NextBtn : w.BackBtn).UserClick();
        EXPECT_EQ(w.PageIndex(), step.expected) << "row " << row;
        // The message after a gtest check is built only when the check fails, so front() is read
        // only when a dialog was shown.
        EXPECT_TRUE(m.dialogs.Shown().empty()) << "row " << row << ": " << m.dialogs.Shown().front().text;
        // Only a step past the finish page may end the program.
        EXPECT_EQ(started.application.Terminated(), step.expected == 9) << "row " << row;
    }
}

TEST_F(Navigation, TheLicenceMustBeAcceptedOnEveryVisit) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 2));
    EXPECT_FALSE(w.NextBtn.Enabled());
    w.NextBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 2);

    // Declining asks whether to abort; No keeps the page with Next disabled.
    w.YesBtn.UserClick();
    // Queues the answer the next dialog will get; the abort question is shown only after NoBtn is
    // clicked.
    machine.dialogs.Answer({mrNo});
    w.NoBtn.UserClick();
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Вы действительно хотите прервать установку?");
    EXPECT_FALSE(w.NextBtn.Enabled());
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(w.PageIndex(), 2);

    w.YesBtn.UserClick();
    w.NextBtn.UserClick();
    ASSERT_EQ(w.PageIndex(), 3);
    w.BackBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 2);
    // Acceptance is not remembered: every return to the licence page disables Next until Yes is
    // clicked again.
    EXPECT_FALSE(w.NextBtn.Enabled()) << "coming back to the licence page disables Next again";
}

TEST_F(Navigation, DecliningAndConfirmingTheAbortEndsTheProgram) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 2));
    machine.dialogs.Answer({mrYes});
    w.NoBtn.UserClick();
    EXPECT_TRUE(application.Terminated());
}

// An earlier version 4 in the chosen folder.
class VersionConflict : public Navigation {
protected:
    // An earlier version 4 is recorded in win.ini with its folder; the test types that folder in
    // lower case, so the match ignores case.
    VersionConflict() {
        machine.profiles.SetWinIni("Mirel", "Version", "4.5");
        machine.profiles.SetWinIni("Mirel", "Path", "C:\\FAX");
    }
    // Walks to the folder page, types the old folder, then goes from the shortcuts page toward the
    // group page, where the conflict is checked.
    void ChooseFolderAndGoOn(wizard::TWizardDlg& w) {
        ASSERT_TRUE(WalkTo(w, 3));
        w.PathEdit.UserText("C:\\fax");
        w.NextBtn.UserClick();
        ASSERT_EQ(w.PageIndex(), 4);
        w.NextBtn.UserClick();
    }
};

TEST_F(VersionConflict, KeepsTheShortcutsPageWithAStartMenuGroup) {
    auto& w = Start();
    ChooseFolderAndGoOn(w);
    EXPECT_EQ(w.PageIndex(), 4);
    EXPECT_TRUE(w.Panel3.Visible());
    EXPECT_FALSE(w.GroupLbx.Visible());
    // One message only, a confirmation with a single button, and the wizard stays on the shortcuts
    // page.
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    const ShownDialog& shown = machine.dialogs.Shown()[0];
    EXPECT_EQ(shown.text,
              "Вы не можете поставить 5-ю версию поверх 4-й. Измените папку для установки или удалите старую версию.");
    EXPECT_EQ(shown.type, DialogType::Confirmation);
    EXPECT_EQ(shown.buttons.size(), 1u);
}

// Without a group, Next from page 4 goes straight to page 6, and the version check is not run at
// all.
TEST_F(VersionConflict, IsNotCheckedWithoutAStartMenuGroup) {
    auto& w = Start();
    w.AddLinkToStartCBx.SetChecked(false);
    ChooseFolderAndGoOn(w);
    EXPECT_EQ(w.PageIndex(), 6);
    EXPECT_TRUE(w.Panel2.Visible());
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

// The default folder differs from the recorded one, so the group page is reached without a
// message.
TEST_F(VersionConflict, IsNoConflictInAnotherFolder) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 5));
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

// The chosen drive has less free space than the product needs.
class TooLittleSpace : public Navigation {
protected:
    TooLittleSpace() {
        WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=5000000\n");
        // Free space set one below NeedDiskSpace, the smallest shortfall that must still trigger
        // the warning.
        machine.files.SetFreeBytes('c', 4999999);
    }
    // Answers are queued before Next, because the space check runs on leaving the shortcuts page
    // for the group page.
    void EnterGroupPage(wizard::TWizardDlg& w, std::initializer_list<int> answers) {
        ASSERT_TRUE(WalkTo(w, 4));
        machine.dialogs.Answer(answers);
        w.NextBtn.UserClick();
    }
};

TEST_F(TooLittleSpace, AnsweredYesShowsTheGroupPage) {
    auto& w = Start();
    EnterGroupPage(w, {mrYes});
    EXPECT_EQ(w.PageIndex(), 5);
    EXPECT_TRUE(w.GroupLbx.Visible());
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text,
              "На выбранном диске недостаточно свободного места. Вы уверены, что хотите продолжить установку?");
    EXPECT_EQ(machine.dialogs.Shown()[0].buttons.size(), 2u);
}

// No to going on, then No to aborting: the wizard stays on page 4 and the program keeps running.
TEST_F(TooLittleSpace, AnsweredNoThenNoKeepsTheShortcutsPage) {
    auto& w = Start();
    EnterGroupPage(w, {mrNo, mrNo});
    EXPECT_EQ(w.PageIndex(), 4);
    EXPECT_TRUE(w.Panel3.Visible());
    ASSERT_EQ(machine.dialogs.Shown().size(), 2u);
    EXPECT_EQ(machine.dialogs.Shown()[1].text, "Вы действительно хотите прервать установку?");
    EXPECT_FALSE(application.Terminated());
    // The check runs again on the next try.
    machine.dialogs.Answer({mrYes});
    w.NextBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 5);
    EXPECT_EQ(machine.dialogs.Shown().size(), 3u);
}

TEST_F(TooLittleSpace, AnsweredNoThenYesEndsTheProgram) {
    auto& w = Start();
    EnterGroupPage(w, {mrNo, mrYes});
    EXPECT_TRUE(application.Terminated());
}

// Back from the file-types page lands on the shortcuts page and runs the check again: one dialog
// on the way in, two on the way back.
TEST_F(TooLittleSpace, IsCheckedAgainWhenComingBackFromTheFileTypesPage) {
    auto& w = Start();
    EnterGroupPage(w, {mrYes});
    ASSERT_EQ(w.PageIndex(), 5);
    w.NextBtn.UserClick();
    machine.dialogs.Answer({mrNo, mrNo});
    w.BackBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 4);
    EXPECT_EQ(machine.dialogs.Shown().size(), 3u);
}

// Cancel and closing the form both ask the same question; only Yes ends the program.
TEST_F(Navigation, CancelAsksBeforeEndingTheProgram) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 4));
    machine.dialogs.Answer({mrNo});
    w.CancelBtn.UserClick();
    EXPECT_FALSE(application.Terminated());
    EXPECT_EQ(w.PageIndex(), 4);
    machine.dialogs.Answer({mrYes});
    w.FormClose();
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(machine.dialogs.Shown().size(), 2u);
}

}  // namespace
}  // namespace kl::test
