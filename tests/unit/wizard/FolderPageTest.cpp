// The folder page: the folder list, the drive list and the path field
// following each other, and the two forms of the space text.
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "WizardWalk.h"
#include "wizard/DiskSpace.h"

namespace kl::test {
namespace {

using platform::mrYes;

// MegabytesWithTenth divides by 1048576 and cuts toward zero to one decimal, not rounding: 104857
// is 0.09999 and shows "0.0", 104858 is 0.100001 and shows "0.1", 2097151 is 1.99999 and shows
// "1.9", and 1,000,000,000 is 953.67 and shows "953.6". A minus sign stays only when a tenth
// remains: -1 gives "0.0", and -5,000,000, which is -4.768, gives "-4.7".
TEST(DiskSpace, MegabytesWithATrueTenth) {
    struct Row {
        std::int64_t bytes;
        const char* text;
    };
    const Row rows[] = {
        /* 0 */ {0, "0.0"},
        /* 1 */ {104857, "0.0"},
        /* 2 */ {104858, "0.1"},
        /* 3 */ {158005, "0.1"},
        /* 4 */ {1048575, "0.9"},
        /* 5 */ {1048576, "1.0"},
        /* 6 */ {2097151, "1.9"},
        /* 7 */ {1'000'000'000, "953.6"},
        /* 8 */ {-1, "0.0"},
        /* 9 */ {-5'000'000, "-4.7"},
        /* 10 */ {-524288, "-0.5"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_EQ(wizard::MegabytesWithTenth(rows[row].bytes), rows[row].text) << "row " << row;
}

class FolderPage : public WizardFixture {
protected:
    FolderPage() {
        // Needs 5,000,000 bytes, which is 4.7 MB in tenths and 4 in whole megabytes; Program Files
        // gets two subfolders to list.
        WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=5000000\n");
        machine.registry.Set(platform::RegRoot::LocalMachine, "Software\\MicroSoft\\Windows\\CurrentVersion",
                             "ProgramFilesDir", "C:\\Program Files");
        machine.files.AddDirectory("C:\\Program Files\\Common Files");
        machine.files.AddDirectory("C:\\Program Files\\accessories");
        // 3 MB plus one byte shows as 3.0 in tenths and 3 whole, below the 4.77 MB needed, so a
        // path on D: fails the space check.
        machine.files.SetFreeBytes('d', 3 * wizard::kMegabyte + 1);
    }
    // Starts the wizard and walks to page 3, the folder page.
    wizard::TWizardDlg& Open() {
        auto& w = Start();
        EXPECT_TRUE(WalkTo(w, 3));
        return w;
    }
    // An ItemIndex below zero means no drive is chosen, shown as an empty string.
    static std::string DriveShown(const wizard::TWizardDlg& w) {
        return w.DriveCmb.ItemIndex() < 0 ? "" : w.DriveCmb.Items()[static_cast<std::size_t>(w.DriveCmb.ItemIndex())];
    }
};

TEST_F(FolderPage, OpensOnTheProposedFolderWithTheProgramFilesFolderListed) {
    auto& w = Open();
    EXPECT_EQ(w.PathEdit.Caption(), "C:\\Program Files\\Mirel\\Koralink");
    EXPECT_EQ(w.DriveCmb.Items(), (std::vector<std::string>{"c:", "d:"}));
    EXPECT_EQ(DriveShown(w), "c:");
    // The list opens on C:\Program Files, not on the proposed folder, which does not exist on this
    // machine.
    EXPECT_EQ(w.DirectoryLbx.Caption(), "C:\\Program Files");
    // Ancestors are indented two spaces per level and the open folder's subfolders one level
    // deeper, sorted regardless of case; the selection is on the open folder.
    EXPECT_EQ(w.DirectoryLbx.Items(),
              (std::vector<std::string>{"C:\\", "  Program Files", "    accessories", "    Common Files"}));
    EXPECT_EQ(w.DirectoryLbx.ItemIndex(), 1);
    // On opening, the needed space comes first, in tenths: 5,000,000 bytes gives 4.7, and 953.6 is
    // the same text row 7 above gives for 1,000,000,000 bytes.
    EXPECT_EQ(w.Label5.Caption(), "Требуется: 4.7 Мбайт\n\rИмеется на диске: 953.6 Мбайт");
}

TEST_F(FolderPage, ChoosingAFolderInTheListPutsItIntoThePath) {
    auto& w = Open();
    // Index 3 is "Common Files"; the list is rebuilt around it, so its sibling accessories drops
    // out.
    w.DirectoryLbx.UserSelect(3);
    EXPECT_EQ(w.PathEdit.Caption(), "C:\\Program Files\\Common Files");
    EXPECT_EQ(w.DirectoryLbx.Caption(), "C:\\Program Files\\Common Files");
    EXPECT_EQ(w.DirectoryLbx.Items(), (std::vector<std::string>{"C:\\", "  Program Files", "    Common Files"}));
    // Index 0 is the drive root, so the path becomes "C:\\" and the drive stays c:.
    w.DirectoryLbx.UserSelect(0);
    EXPECT_EQ(w.PathEdit.Caption(), "C:\\");
    EXPECT_EQ(DriveShown(w), "c:");
}

// Typing: a first character that is a letter of another listed drive
// switches the lists to that drive and proposes the product's folder there.
TEST_F(FolderPage, TypedPathsAndTheDriveList) {
    struct Row {
        const char* typed;
        const char* currentFolderOfD;
        const char* drive;
        const char* path;
    };
    const Row rows[] = {
        /* 0 */ {"D:\\Fax", "D:\\", "d:", "D:\\Mirel\\Koralink"},
        /* 1 */ {"d", "D:\\Apps", "d:", "D:\\Apps\\Mirel\\Koralink"},
        /* 2 */ {"C:\\Other", "D:\\", "c:", "C:\\Other"},
        /* 3 */ {"1:\\x", "D:\\", "c:", "1:\\x"},
        /* 4 */ {"\\\\server\\share", "D:\\", "c:", "\\\\server\\share"},
        /* 5 */ {"X:\\Fax", "D:\\", "c:", "X:\\Fax"},  // no such drive
        /* 6 */ {"", "D:\\", "c:", ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=5000000\n",
                  3);
        // D:'s current folder is created and set per row.
        m.files.AddDirectory(rows[row].currentFolderOfD);
        m.files.SetDriveCurrentDirectory('d', rows[row].currentFolderOfD);
        StartedWizard started(m);
        auto& w = started.wizard;
        ASSERT_TRUE(WalkTo(w, 3)) << "row " << row;
        w.PathEdit.UserText(rows[row].typed);
        EXPECT_EQ(DriveShown(w), rows[row].drive) << "row " << row;
        EXPECT_EQ(w.PathEdit.Caption(), rows[row].path) << "row " << row;
        // Only after a switch to d: does the folder list follow D:'s current folder.
        if (std::string(rows[row].drive) == "d:") {
            EXPECT_EQ(w.DirectoryLbx.Caption(), rows[row].currentFolderOfD) << "row " << row;
        }
    }
}

TEST_F(FolderPage, ADriveChangeShowsTheFreeSpaceFirstInWholeMegabytes) {
    auto& w = Open();
    // Choosing d: proposes InstallPath under D:'s root and turns Label5 into the drive-change
    // form: free space first, both in whole megabytes, so 3 MB plus one byte shows 3 and 4.77
    // shows 4.
    w.DriveCmb.UserSelect(1);
    EXPECT_EQ(w.PathEdit.Caption(), "D:\\Mirel\\Koralink");
    EXPECT_EQ(w.DirectoryLbx.Caption(), "D:\\");
    EXPECT_EQ(w.Label5.Caption(), "Имеется на диске: 3 Мбайт\n\rТребуется: 4 Мбайт");
}

TEST_F(FolderPage, AnUnknownFreeSpaceShowsNoMegabytes) {
    // The unknown free space shows as 0 and raises no message.
    machine.files.SetFreeBytes('d', -1);
    auto& w = Open();
    w.DriveCmb.UserSelect(1);
    EXPECT_EQ(w.Label5.Caption(), "Имеется на диске: 0 Мбайт\n\rТребуется: 4 Мбайт");
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(FolderPage, TheChosenDriveDecidesTheSpaceCheckOfTheGroupPage) {
    auto& w = Open();
    w.PathEdit.UserText("D:\\");
    w.NextBtn.UserClick();
    EXPECT_EQ(w.Env().InstallDir, "D:\\Mirel\\Koralink");
    // One Yes is queued for the low-space question; the next click asks it once and, with Yes,
    // moves on to page 5.
    machine.dialogs.Answer({mrYes});
    w.NextBtn.UserClick();
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text,
              "На выбранном диске недостаточно свободного места. Вы уверены, что хотите продолжить установку?");
    EXPECT_EQ(w.PageIndex(), 5);
}

TEST_F(FolderPage, NextTakesThePathWithoutItsTrailingBackslash) {
    auto& w = Open();
    // Next stores the path without its trailing backslash.
    w.PathEdit.UserText("C:\\Fax\\");
    w.NextBtn.UserClick();
    EXPECT_EQ(w.Env().InstallDir, "C:\\Fax");
    // Coming back from the group page leaves it alone.
    w.NextBtn.UserClick();
    ASSERT_EQ(w.PageIndex(), 5);
    w.BackBtn.UserClick();
    EXPECT_EQ(w.Env().InstallDir, "C:\\Fax");
    w.BackBtn.UserClick();
    EXPECT_EQ(w.PathEdit.Caption(), "C:\\Fax");
}

TEST_F(FolderPage, TypingOnTheGroupPageLeavesTheDrivesAlone) {
    auto& w = Start();
    // On page 5 the path field takes text as typed: "D" is neither completed nor does it switch
    // the drive list.
    ASSERT_TRUE(WalkTo(w, 5));
    w.PathEdit.UserText("D");
    EXPECT_EQ(w.PathEdit.Caption(), "D");
    EXPECT_EQ(DriveShown(w), "c:");
}

// An earlier installation on another drive is proposed as it is; the lists
// follow it to its drive.
TEST_F(FolderPage, AnEarlierInstallationOnAnotherDriveKeepsItsFolder) {
    // An App Paths Path value on D: stands for the earlier installation.
    machine.registry.Set(platform::RegRoot::LocalMachine,
                         "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe", "Path", "D:\\Fax");
    auto& w = Open();
    EXPECT_EQ(w.PathEdit.Caption(), "D:\\Fax");
    EXPECT_EQ(DriveShown(w), "d:");
    EXPECT_EQ(w.DirectoryLbx.Caption(), "D:\\");
    // The opening tenths form holds on D: as well, where 3 MB plus one byte shows as 3.0.
    EXPECT_EQ(w.Label5.Caption(), "Требуется: 4.7 Мбайт\n\rИмеется на диске: 3.0 Мбайт");
}

// Next on a folder that belongs to Windows or to everyone shows why, and the
// page stays until a folder of the product's own is typed.
TEST_F(FolderPage, AFolderOfWindowsOrOfEveryoneIsRefusedWithItsReason) {
    struct Row {
        const char* typed;
        const char* message;
    };
    // Row 0's message drops the trailing backslash. For Program Files or a root, the message
    // suggests InstallPath under Program Files or under that root. Row 2 is matched against the
    // Windows folder regardless of case. Rows 3 and 4 refuse the shell's all-users programs folder
    // and any folder that contains it.
    const Row rows[] = {
        /* 0 */ {"C:\\Program Files\\",
                 "Папка C:\\Program Files — общая папка Windows: ею пользуются все программы или все пользователи "
                 "компьютера, и установить программу в неё саму нельзя. Выберите для программы отдельную папку, "
                 "например C:\\Program Files\\Mirel\\Koralink."},
        /* 1 */
        {"C:\\",
         "C:\\ — корень диска. Он принадлежит всем программам и пользователям компьютера, и установить "
         "программу в него нельзя. Выберите для программы отдельную папку, например C:\\Mirel\\Koralink."},
        /* 2 */
        {"c:\\windows\\system32\\x",
         "Папка c:\\windows\\system32\\x принадлежит Windows: это папка Windows C:\\WINDOWS или папка внутри "
         "неё. Выберите другую папку для установки."},
        /* 3 */
        {"C:\\All\\Programs",
         "Папка C:\\All\\Programs — общая папка Windows: ею пользуются все программы или все пользователи "
         "компьютера, и установить программу в неё саму нельзя. Выберите для программы отдельную папку, "
         "например C:\\Program Files\\Mirel\\Koralink."},
        /* 4 */
        {"C:\\All",
         "Папка C:\\All содержит папку C:\\All\\Programs, которая принадлежит Windows или общая для всех "
         "программ и пользователей компьютера. Выберите другую папку для установки."},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE(std::string("row ") + std::to_string(row) + ": " + rows[row].typed);
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        m.registry.Set(platform::RegRoot::LocalMachine, "Software\\MicroSoft\\Windows\\CurrentVersion",
                       "ProgramFilesDir", "C:\\Program Files");
        // The shell folder that rows 3 and 4 refuse.
        m.shell.shFolder[23] = "C:\\All\\Programs";
        StartedWizard started(m);
        auto& w = started.wizard;
        ASSERT_TRUE(WalkTo(w, 3));
        w.PathEdit.UserText(rows[row].typed);
        w.NextBtn.UserClick();
        // Each refusal keeps the page at 3 and shows one Warning whose only button is OK.
        EXPECT_EQ(w.PageIndex(), 3);
        ASSERT_EQ(m.dialogs.Shown().size(), 1u);
        EXPECT_EQ(m.dialogs.Shown()[0].text, rows[row].message);
        EXPECT_EQ(m.dialogs.Shown()[0].type, platform::DialogType::Warning);
        ASSERT_EQ(m.dialogs.Shown()[0].buttons.size(), 1u);
        EXPECT_EQ(m.dialogs.Shown()[0].buttons[0].result, platform::mrOk);

        // The product's own folder then passes Next without any further dialog.
        w.PathEdit.UserText("C:\\Program Files\\Mirel\\Koralink");
        w.NextBtn.UserClick();
        EXPECT_EQ(w.PageIndex(), 4);
        EXPECT_EQ(w.Env().InstallDir, "C:\\Program Files\\Mirel\\Koralink");
        EXPECT_EQ(m.dialogs.Shown().size(), 1u) << "a folder of the product's own is taken without a word";
    }
}

// A folder that holds files of something else is asked about: No stays on
// the page, Yes goes on, and the same folder is not asked about again.
TEST_F(FolderPage, AFolderHoldingOtherFilesIsTakenOnlyWhenTheUserAgrees) {
    // C:\Data holds a file but no earlier installation.
    machine.files.AddFile("C:\\Data\\notes.txt", "notes");
    auto& w = Open();
    w.PathEdit.UserText("C:\\Data");
    // No answers the first Next and Yes the second.
    machine.dialogs.Answer({platform::mrNo, mrYes});
    w.NextBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 3);
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    const ShownDialog& question = machine.dialogs.Shown()[0];
    EXPECT_EQ(question.text,
              "В папке C:\\Data уже есть файлы, и это не прежняя установка Koralink. Установить программу в эту "
              "папку?");
    // Yes is the first button.
    EXPECT_EQ(question.type, platform::DialogType::Confirmation);
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].result, mrYes);
    EXPECT_EQ(question.buttons[1].result, platform::mrNo);

    w.NextBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 4);
    EXPECT_EQ(w.Env().InstallDir, "C:\\Data");
    // After Yes the folder is remembered, so Back then Next goes straight to page 4 with no new
    // question.
    w.BackBtn.UserClick();
    w.NextBtn.UserClick();
    EXPECT_EQ(w.PageIndex(), 4);
    EXPECT_EQ(machine.dialogs.Shown().size(), 2u) << "asked once more after No, not after Yes";
}

}  // namespace
}  // namespace kl::test
