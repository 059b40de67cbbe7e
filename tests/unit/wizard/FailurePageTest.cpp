/*
 * Runs the setup wizard up to its install step on a machine where an earlier, read-only
 * install.log blocks the destination, and checks the failure page it comes back on. The fixture
 * takes its snapshot after the wizard is shown, so undo is judged against the machine as it was
 * before installing. Each test walks to page 8 through Install, then closes the page with or
 * without undo.
 */
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "WizardWalk.h"
#include "support/MachineSnapshot.h"

namespace kl::test {
namespace {

using platform::RegRoot;

constexpr const char* kUninstallEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Koralink 5.0";

// An installation that cannot complete: the destination holds a read-only
// install.log of an earlier installation, which cannot be replaced. The
// other faults come in through the install sequence's own tests.
class FailurePage : public WizardFixture {
protected:
    FailurePage() {
        // The file sits in the folder the wizard installs to here, as the error text below shows.
        machine.files.AddFile("C:\\Mirel\\Koralink\\install.log", "start: earlier\r\n",
                              platform::attr::ReadOnly | platform::attr::Archive);
        Start();
        // The backdrop and copy-progress forms are handed over before Show, so the install step
        // can show its progress form and hand back to the wizard.
        wizard.SetInstallWindows(backdrop, progress);
        wizard.Show();
        // Taken after start and Show but before installing, so the read-only log is part of the
        // baseline.
        before = Snapshot(machine);
    }
    void Install() { ASSERT_TRUE(WalkTo(wizard, 8)); }

    ui::Form backdrop{"TMainForm", ui::FormStyle::Backdrop, 0, 0};
    forms::TCopyFilesForm progress;
    MachineSnapshot before;
};

TEST_F(FailurePage, TheErrorIsShownAndTheWizardComesBackOnTheFailurePage) {
    Install();
    const auto& shown = machine.dialogs.Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().title, "Ошибка");
    // The error text joins the step caption, the path and the system's message with newlines.
    EXPECT_EQ(shown.back().text, "Создание папок...\nC:\\Mirel\\Koralink\\install.log\nAccess is denied.");

    EXPECT_TRUE(wizard.Visible());
    EXPECT_FALSE(progress.Visible());
    EXPECT_EQ(wizard.Label1.Caption(), "Установка не завершена");
    EXPECT_EQ(wizard.Label6.Caption(),
              "Установка прервана на шаге \"Создание папок...\". Что было сделано, записано в файл "
              "C:\\Mirel\\Koralink\\install.log.");
    // Undo is offered and checked by default, while Back and Cancel are gone and Next reads
    // "Готово".
    EXPECT_TRUE(wizard.UndoCBx.Showing());
    EXPECT_TRUE(wizard.UndoCBx.Checked());
    EXPECT_EQ(wizard.UndoCBx.Caption(), "Вернуть компьютер в состояние до установки");
    EXPECT_FALSE(wizard.RunProgCBx.Showing());
    EXPECT_FALSE(wizard.BackBtn.Enabled());
    EXPECT_FALSE(wizard.CancelBtn.Visible());
    for (const ui::Control* c :
         {&wizard.Panel2, &wizard.Panel3, &wizard.Label4, &wizard.PathEdit, &wizard.GroupLbx, &wizard.LicenceRe})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(wizard.NextBtn.Caption(), "Готово");
    EXPECT_FALSE(application.Terminated());
}

TEST_F(FailurePage, ClosedWithUndoThePageLeavesTheMachineAsItWasAndEndsWithFour) {
    Install();
    wizard.NextBtn.UserClick();
    // Undo restores every file and key, the read-only log included; the exit code is 4 with or
    // without undo.
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(application.exitCode, 4);
}

TEST_F(FailurePage, ClosedWithoutUndoWhatWasDoneStaysAndCanBeUninstalled) {
    Install();
    wizard.UndoCBx.SetChecked(false);
    wizard.NextBtn.UserClick();
    EXPECT_TRUE(machine.files.Has("C:\\Mirel\\Koralink\\install.log"));
    EXPECT_TRUE(machine.registry.KeyExists(RegRoot::LocalMachine, kUninstallEntry));
    // Without undo the changes stay, the uninstall entry among them, while the undo backups in the
    // temp folder are deleted.
    EXPECT_FALSE(machine.files.Has(machine.system.tempDir + "\\KlUndo")) << "backups left";
    EXPECT_EQ(application.exitCode, 4);
}

}  // namespace
}  // namespace kl::test
