// The group page, the check-all buttons, the summary, the choices handed to
// the install phase and the finish page.
#include <string>

#include "WizardFixture.h"
#include "WizardWalk.h"
#include "forms/CopyFilesForm.h"

namespace kl::test {
namespace {

// Adds a program group folder to the WizardFixture machine, so the group page has a list to offer.
class GroupAndFinish : public WizardFixture {
protected:
    // Folder 23 of the fake shell is where the group list is read from: its two subdirectories
    // become the list items, and the finish page opens the created group under it.
    GroupAndFinish() {
        machine.shell.shFolder[23] = "C:\\All\\Programs";
        machine.files.AddDirectory("C:\\All\\Programs\\Accessories");
        machine.files.AddDirectory("C:\\All\\Programs\\Games");
    }
    // Without a manifest on the medium the summary ends saying so.
    static std::string Summary(const std::string& folder, const char* group, bool verified = false) {
        std::string text = "Папка для установки:\r\n        " + folder + "\r\n";
        if (group) text += std::string("\r\nГруппа в меню Пуск:\r\n        ") + group + "\r\n";
        if (!verified) text += "\r\nУстановочный носитель не проверен: на нём нет описи файлов.\r\n";
        return text;
    }
};

// Selecting item 0 replaces the edit with that group joined to the proposed name. Selecting -1, no
// item, leaves the edit as it was.
TEST_F(GroupAndFinish, ChoosingAGroupNamesTheProductInIt) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 5));
    ASSERT_EQ(w.GroupLbx.Items(), (std::vector<std::string>{"Accessories", "Games"}));
    w.GroupLbx.UserSelect(0);
    EXPECT_EQ(w.PathEdit.Caption(), "Accessories\\Koralink 5.0");
    w.GroupLbx.UserSelect(-1);
    EXPECT_EQ(w.PathEdit.Caption(), "Accessories\\Koralink 5.0") << "no item selected: unchanged";
}

// With no VersionNumber, the proposal is the product name alone. Choosing a group still joins name
// and empty version with a space, so the text ends in a blank.
TEST_F(GroupAndFinish, WithoutAVersionTheGroupPageProposesTheProductAloneAndTheListAddsABlank) {
    WriteSetupIni("ProductName=Koralink\nInstallPath=Mirel\\Koralink\n");
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 5));
    EXPECT_EQ(w.PathEdit.Caption(), "Koralink");
    w.GroupLbx.UserSelect(1);
    EXPECT_EQ(w.PathEdit.Caption(), "Games\\Koralink ");
}

// A typed group reaches the summary on page 7. Going Back twice, through page 6 to page 5, puts
// the proposed name back in the edit and drops the typed one.
TEST_F(GroupAndFinish, ATypedGroupNameReachesTheSummaryAndIsResetOnTheGroupPage) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 5));
    w.PathEdit.UserText("Fax\\Koralink");
    ASSERT_TRUE(WalkTo(w, 7));
    EXPECT_EQ(w.LicenceRe.Caption(), Summary("C:\\Mirel\\Koralink", "Fax\\Koralink"));
    w.BackBtn.UserClick();
    w.BackBtn.UserClick();
    ASSERT_EQ(w.PageIndex(), 5);
    EXPECT_EQ(w.PathEdit.Caption(), "Koralink 5.0");
}

TEST_F(GroupAndFinish, TheSummaryWithoutAGroupHoldsTwoLines) {
    auto& w = Start();
    // Unchecking the Start menu link removes the group from the summary, leaving the folder
    // heading and its value.
    w.AddLinkToStartCBx.SetChecked(false);
    ASSERT_TRUE(WalkTo(w, 7));
    EXPECT_EQ(w.LicenceRe.Caption(), Summary("C:\\Mirel\\Koralink", nullptr));
}

TEST_F(GroupAndFinish, TheSummaryOfAMediumCheckedAgainstItsManifestSaysNothingOfIt) {
    auto& w = Start();
    // A manifest holding only its header line is enough for the medium to count as checked, and
    // the summary drops its note.
    w.TrustMedium(trust::MediumManifest::Parse("# Koralink medium manifest 1\n"));
    w.AddLinkToStartCBx.SetChecked(false);
    ASSERT_TRUE(WalkTo(w, 7));
    EXPECT_EQ(w.LicenceRe.Caption(), Summary("C:\\Mirel\\Koralink", nullptr, true));
}

// All and None change the boxes of the page on screen, hidden ones too.
TEST_F(GroupAndFinish, AllAndNoneOnTheOptionPages) {
    WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nVoiceVersion=0\n");
    auto& w = Start();
    const std::vector<ui::Control*> shortcuts = {&w.AddLinkToStartCBx, &w.AddLinkToDeskTopCBx,
                                                 &w.AddLinkToQuickLaunchCBx};
    const std::vector<ui::Control*> fileTypes = {&w.KLXCBx, &w.KLCCBx, &w.KLLCBx, &w.BKLCBx,
                                                 &w.KLSCBx, &w.MIXCBx, &w.KLACBx};
    auto expectAll = [](const std::vector<ui::Control*>& boxes, bool checked, const char* what) {
        for (const ui::Control* box : boxes) EXPECT_EQ(box->Checked(), checked) << what << ": " << box->Name();
    };
    // No Quick Launch folder on the fixture machine, so that box is hidden. All and None must
    // still set it.
    ASSERT_FALSE(w.AddLinkToQuickLaunchCBx.Visible()) << "no Quick Launch folder";
    ASSERT_FALSE(w.MIXCBx.Visible());
    ASSERT_TRUE(WalkTo(w, 4));
    // None on the shortcuts page clears only its own boxes; the file-type boxes keep their default
    // check.
    w.NoneBtn.UserClick();
    expectAll(shortcuts, false, "None on the shortcuts page");
    expectAll(fileTypes, true, "None on the shortcuts page");
    w.AllBtn.UserClick();
    expectAll(shortcuts, true, "All on the shortcuts page");
    ASSERT_TRUE(WalkTo(w, 6));
    w.NoneBtn.UserClick();
    expectAll(fileTypes, false, "None on the file-types page");
    expectAll(shortcuts, true, "None on the file-types page");
    w.AllBtn.UserClick();
    expectAll(fileTypes, true, "All on the file-types page");
}

// Drives the client-server edition through every choice, then compares the whole InstallChoices at
// once. The desktop click takes that link out, since expected keeps only the Start menu link. The
// two file-type clicks leave five kinds of the seven.
TEST_F(GroupAndFinish, TheInstallPhaseTakesTheChoicesOnce) {
    MakeClientServer(machine);
    machine.AddProfile("D:\\English.lng", "[SETUP]\ncNext=Next\n");
    auto& w = Start();
    w.SelectLangCmb.UserSelect(0);
    ASSERT_TRUE(WalkTo(w, 1));
    w.ServerRb.UserClick();
    ASSERT_TRUE(WalkTo(w, 4));
    w.AddLinkToDeskTopCBx.UserClick();
    ASSERT_TRUE(WalkTo(w, 5));
    w.PathEdit.UserText("Fax");
    ASSERT_TRUE(WalkTo(w, 6));
    w.KLCCBx.UserClick();
    w.MIXCBx.UserClick();
    ASSERT_TRUE(WalkTo(w, 7));

    install::InstallChoices expected;
    expected.server = true;
    expected.addLinkToStart = true;
    expected.fileKinds =
        FileKindSet{FileKind::Fax, FileKind::LogBook, FileKind::PhoneBook, FileKind::Schedule, FileKind::RemoteScript};
    expected.groupName = "Fax";
    expected.language = "English";
    EXPECT_EQ(w.Choices(), expected);
}

// The install phase as far as it is built: straight to the finish page.
class FinishPage : public GroupAndFinish {
protected:
    void ToFinishPage(wizard::TWizardDlg& w) {
        w.SetInstallWindows(backdrop, progress);
        w.Show();
        progress.Show();
        ASSERT_TRUE(WalkTo(w, 8));
    }
    ui::Form backdrop{"TMainForm", ui::FormStyle::Backdrop, 0, 0};
    forms::TCopyFilesForm progress;
};

// Each pass builds its own machine and wizard, so the group setting of one pass cannot reach the
// other.
TEST_F(FinishPage, OffersTheProgramGroupOnlyWhenOneIsCreated) {
    for (const bool group : {true, false}) {
        SCOPED_TRACE(group ? "with a group" : "without a group");
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        StartedWizard started(m);
        auto& w = started.wizard;
        w.AddLinkToStartCBx.SetChecked(group);
        ToFinishPage(w);
        // The group box shows, and starts checked, only when a Start menu group was created.
        EXPECT_EQ(w.RunProgGroupCBx.Showing(), group);
        EXPECT_EQ(w.RunProgGroupCBx.Checked(), group);
        EXPECT_TRUE(w.RunProgCBx.Showing());
        EXPECT_TRUE(w.RunProgCBx.Checked());
        // On the finish page Cancel is hidden and Back disabled, so only Next (captioned for
        // finishing) remains.
        EXPECT_FALSE(w.CancelBtn.Visible());
        EXPECT_FALSE(w.BackBtn.Enabled());
        for (const ui::Control* c : {&w.Panel2, &w.Panel3, &w.Label4, &w.PathEdit, &w.GroupLbx, &w.LicenceRe})
            EXPECT_FALSE(c->Visible()) << c->Name();
        EXPECT_EQ(w.Label6.Caption(), "Установка Koralink 5.0 успешно завершена.");
        EXPECT_EQ(w.Label1.Caption(), "Завершение установки");
        EXPECT_EQ(w.NextBtn.Caption(), "Готово");
        EXPECT_TRUE(w.Visible());
        EXPECT_FALSE(progress.Visible());
        // Reaching the finish page does not end the program; only Next on it does (see the last
        // test).
        EXPECT_FALSE(started.application.Terminated());
    }
}

// The bar reaches the screen at most once a frame; however fast the files
// went, the copy ends with it at the sizes of all of them.
TEST_F(FinishPage, TheBarEndsAtTheSizeOfEveryFileCopied) {
    MemoryMachine m;
    LayMedium(m, "", 3);
    LayTwoFiles(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=1000\n");
    StartedWizard started(m);
    ToFinishPage(started.wizard);
    // The two files laid by LayTwoFiles must have been copied.
    ASSERT_TRUE(started.wizard.Installed());
    ASSERT_EQ(m.files.Contents("C:\\Mirel\\Koralink\\readme.txt"), "read me");
    // 7 is the length of readme.txt's text "read me"; 10 is taken as the size of the other file
    // LayTwoFiles lays. The bar must end at their sum even if frames were skipped during the copy.
    EXPECT_EQ(progress.ProgressBar.Position(), 10 + 7);
}

// The file line is held for the next frame like the bar, but never while a
// message about that file is up: a file that fails right after another is
// named on the window beside its error.
TEST_F(FinishPage, TheWindowNamesTheFileAFailedCopyIsReportedFor) {
    MemoryMachine m;
    LayMedium(m, "", 3);
    m.AddProfile("D:\\setup.ini",
                 "[main]\nProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n"
                 "[file list]\na.txt=a.txt\nmissing.txt=missing.txt\n");
    m.files.AddFile("D:\\a.txt", "a");
    std::vector<std::string> namedWhileShown;
    // Records the progress window's file line at the moment each dialog is shown. The hook reads
    // this fixture's progress window, which lives on the FinishPage fixture.
    m.dialogs.whileShown = [this, &namedWhileShown](const ShownDialog&) {
        namedWhileShown.push_back(progress.Label1.Caption());
    };
    StartedWizard started(m);
    ToFinishPage(started.wizard);

    // Only missing.txt has no source on the medium, so exactly one copy error is shown, and the
    // file line names that file rather than a.txt copied just before.
    ASSERT_EQ(m.dialogs.Shown().size(), 1u);
    EXPECT_EQ(m.dialogs.Shown()[0].text, "C:\\Mirel\\Koralink\\missing.txt Ошибка при копировании файла");
    EXPECT_EQ(namedWhileShown, std::vector<std::string>{"Копируется файл: C:\\Mirel\\Koralink\\missing.txt"});
}

TEST_F(FinishPage, NextOpensTheGroupAndStartsTheProductAsChecked) {
    struct Row {
        bool openGroup;
        bool start;
        std::vector<std::string> opened;
    };
    const Row rows[] = {
        /* 0 */ {true, true, {"C:\\All\\Programs\\Koralink 5.0", "C:\\Mirel\\Koralink\\koralink.exe"}},
        /* 1 */ {false, true, {"C:\\Mirel\\Koralink\\koralink.exe"}},
        /* 2 */ {true, false, {"C:\\All\\Programs\\Koralink 5.0"}},
        /* 3 */ {false, false, {}},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        LayMedium(m, "", 3);
        LayTwoFiles(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n");
        // Set again because each row's machine m is fresh, not the fixture's machine.
        m.shell.shFolder[23] = "C:\\All\\Programs";
        StartedWizard started(m);
        auto& w = started.wizard;
        int pumped = 0;
        // Counts message pumps. Every row expects exactly two, even the row that opens nothing.
        w.processMessages = [&pumped] { ++pumped; };
        ToFinishPage(w);
        w.RunProgGroupCBx.SetChecked(rows[row].openGroup);
        w.RunProgCBx.SetChecked(rows[row].start);
        w.NextBtn.UserClick();
        EXPECT_EQ(m.shell.opened, rows[row].opened) << "row " << row;
        EXPECT_EQ(pumped, 2) << "row " << row;
        // Next on the finish page ends the program whichever boxes are checked.
        EXPECT_TRUE(started.application.Terminated()) << "row " << row;
    }
}

}  // namespace
}  // namespace kl::test
