/*
 * Starts the setup wizard on in-memory machines and checks what it finds before any page is shown:
 * per-platform shell and registry folders, the proposed installation folder, the program group
 * list, an earlier version, and the edition and picture from a resource library. It also checks
 * the drive list and the printer spooler's answer. The table tests build a fresh MemoryMachine per
 * row with LayMedium and start a StartedWizard on it, while the others use WizardFixture's machine
 * and its Start. Each test reads the Env the wizard filled and the visible state of its controls.
 */
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace kl::test {
namespace {

using platform::DialogType;
using platform::RegRoot;

// Registry keys and a path suffix that the tests set and expect; each key's casing is kept as
// written.
constexpr const char* kShellFolders = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kAppPath = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe";
constexpr const char* kCurrentVersion = "Software\\MicroSoft\\Windows\\CurrentVersion";
constexpr const char* kQuickLaunch = "\\Microsoft\\Internet Explorer\\Quick Launch";

// A machine as each platform reports it: the current user's folders in the
// registry, all users' folders from the shell.
void PrepareFolders(MemoryMachine& machine) {
    auto& r = machine.registry;
    r.Set(RegRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    r.Set(RegRoot::CurrentUser, kShellFolders, "SendTo", "C:\\Users\\u\\SendTo");
    // Several values end in a backslash; the rows below expect them without it.
    r.Set(RegRoot::CurrentUser, kShellFolders, "Desktop", "C:\\Users\\u\\Desktop\\");
    r.Set(RegRoot::CurrentUser, kShellFolders, "Programs", "C:\\Users\\u\\Programs\\");
    r.Set(RegRoot::LocalMachine, "Software\\MicroSoft\\Windows\\CurrentVersion\\Setup", "WinDir", "C:\\WINDOWS");
    // The rows expect shell folder 23 as the all-users programs folder, 25 as the all-users
    // desktop and 26 as the application-data folder under which quick launch lies.
    machine.shell.shFolder[23] = "C:\\All\\Programs\\";
    machine.shell.shFolder[25] = "C:\\All\\Desktop";
    machine.shell.shFolder[26] = "C:\\Users\\u\\AppData";
}

class Discovery : public WizardFixture {};

TEST_F(Discovery, FoldersFollowThePlatformCode) {
    struct Row {
        int platformCode;
        const char* desktop;
        const char* programs;
        std::string quickLaunch;
    };
    // Code 1 takes desktop and programs from the current user's registry values and builds quick
    // launch under WinDir's Application Data; codes 2 and 3 take all three from the shell folders.
    const Row rows[] = {
        /* 0 */ {1, "C:\\Users\\u\\Desktop", "C:\\Users\\u\\Programs",
                 "C:\\WINDOWS\\Application Data\\Microsoft\\Internet Explorer\\Quick Launch"},
        /* 1 */ {2, "C:\\All\\Desktop", "C:\\All\\Programs", std::string("C:\\Users\\u\\AppData") + kQuickLaunch},
        /* 2 */ {3, "C:\\All\\Desktop", "C:\\All\\Programs", std::string("C:\\Users\\u\\AppData") + kQuickLaunch},
    };
    // Every row runs twice, because the quick launch checkbox is shown and checked only when the
    // quick launch folder exists.
    for (bool quickLaunchExists : {true, false}) {
        for (std::size_t row = 0; row < std::size(rows); ++row) {
            MemoryMachine m;
            LayMedium(m, "ProductName=Koralink\nInstallPath=Mirel\\Koralink\n", rows[row].platformCode);
            PrepareFolders(m);
            if (quickLaunchExists) m.files.AddDirectory(rows[row].quickLaunch);
            StartedWizard started(m);
            const auto& w = started.wizard;
            const auto& env = w.Env();
            EXPECT_EQ(env.DesktopDir, rows[row].desktop) << "row " << row;
            EXPECT_EQ(env.ProgramsDir, rows[row].programs) << "row " << row;
            EXPECT_EQ(env.QuickLaunchDir, rows[row].quickLaunch) << "row " << row;
            EXPECT_EQ(env.SendToDir, "C:\\Users\\u\\SendTo") << "row " << row;
            // ProgramFilesDir gains a trailing backslash, and InstallDir is it plus the medium's
            // InstallPath.
            EXPECT_EQ(env.ProgramFilesDir, "C:\\Program Files\\") << "row " << row;
            EXPECT_EQ(env.InstallDir, "C:\\Program Files\\Mirel\\Koralink") << "row " << row;
            EXPECT_EQ(w.AddLinkToQuickLaunchCBx.Visible(), quickLaunchExists) << "row " << row;
            EXPECT_EQ(w.AddLinkToQuickLaunchCBx.Checked(), quickLaunchExists) << "row " << row;
        }
    }
}

// With the shell folder call unavailable, the programs folder comes from the shell's item list,
// while desktop and application data fall back to the Shell Folders registry values, the desktop
// one read under LocalMachine.
TEST_F(Discovery, ShellWithoutShFolderAsksTheItemListThenTheRegistry) {
    machine.shell.shFolderAvailable = false;
    machine.shell.itemLists[23] = "C:\\Shell\\Programs";
    machine.registry.Set(RegRoot::LocalMachine, kShellFolders, "Desktop", "C:\\Registry\\Desktop\\");
    machine.registry.Set(RegRoot::CurrentUser, kShellFolders, "AppData", "C:\\Registry\\AppData");
    const auto& env = Start().Env();
    EXPECT_EQ(env.ProgramsDir, "C:\\Shell\\Programs");
    EXPECT_EQ(env.DesktopDir, "C:\\Registry\\Desktop");
    EXPECT_EQ(env.QuickLaunchDir, std::string("C:\\Registry\\AppData") + kQuickLaunch);
}

TEST_F(Discovery, InstallDirComesFromAnEarlierInstallationOrTheDefault) {
    struct Row {
        const char* path;   // App Paths value "Path"
        const char* named;  // App Paths value named after the product
        const char* programFiles;
        const char* installDir;
    };
    // Path wins over the product-named value, which wins over ProgramFilesDir plus InstallPath;
    // with no ProgramFilesDir the root of C: is used. In row 4 an empty Path skips the named value
    // too, and "E:\\Apps\\" is joined without a doubled backslash.
    const Row rows[] = {
        /* 0 */ {"D:\\Fax", "E:\\Old", "C:\\Program Files", "D:\\Fax"},
        /* 1 */ {nullptr, "E:\\Old", "C:\\Program Files", "E:\\Old"},
        /* 2 */ {nullptr, nullptr, "C:\\Program Files", "C:\\Program Files\\Mirel\\Koralink"},
        /* 3 */ {nullptr, nullptr, nullptr, "C:\\Mirel\\Koralink"},
        /* 4 */ {"", "E:\\Old", "E:\\Apps\\", "E:\\Apps\\Mirel\\Koralink"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nInstallPath=Mirel\\Koralink\n", 3);
        if (rows[row].path) m.registry.Set(RegRoot::LocalMachine, kAppPath, "Path", rows[row].path);
        if (rows[row].named) m.registry.Set(RegRoot::LocalMachine, kAppPath, "Koralink", rows[row].named);
        if (rows[row].programFiles)
            m.registry.Set(RegRoot::LocalMachine, kCurrentVersion, "ProgramFilesDir", rows[row].programFiles);
        StartedWizard started(m);
        EXPECT_EQ(started.wizard.Env().InstallDir, rows[row].installDir) << "row " << row;
        // After start the Path value is gone in every row, while the named value stays as it was.
        EXPECT_FALSE(m.registry.Get(RegRoot::LocalMachine, kAppPath, "Path")) << "row " << row << ": Path kept";
        if (rows[row].named) {
            EXPECT_EQ(m.registry.Get(RegRoot::LocalMachine, kAppPath, "Koralink"), rows[row].named) << "row " << row;
        }
    }
}

TEST_F(Discovery, GroupListHoldsTheProgramFoldersOnly) {
    machine.shell.shFolder[23] = "C:\\All\\Programs";
    machine.files.AddDirectory("C:\\All\\Programs\\Accessories");
    machine.files.AddDirectory("C:\\All\\Programs\\Games\\Cards");
    machine.files.AddFile("C:\\All\\Programs\\readme.lnk", "x");
    auto& w = Start();
    // Only first-level folders of the programs folder are listed: readme.lnk is a file and Cards
    // sits one level down.
    EXPECT_EQ(w.GroupLbx.Items(), (std::vector<std::string>{"Accessories", "Games"}));
    // The list is filled at start yet stays hidden.
    EXPECT_FALSE(w.GroupLbx.Visible());
}

TEST_F(Discovery, WinIniAndResourceLibraryTellTheEarlierVersionAndTheEdition) {
    machine.profiles.SetWinIni("Mirel", "Path", "C:\\FAX");
    // A version of 303 characters, of which the wizard keeps the first 255.
    machine.profiles.SetWinIni("Mirel", "Version", "4.5" + std::string(300, '!'));
    auto& res = machine.libraries.Add("D:\\res.dll");
    // String 103 equal to "ClientServer" marks the client-server edition, and the WIZARD bitmap
    // becomes Image1's picture.
    res.strings[103] = "ClientServer";
    res.bitmaps["WIZARD"] = platform::Bitmap{164, 314, std::vector<std::uint32_t>(164 * 314, 0xFFFFFF)};
    auto& w = Start();
    EXPECT_EQ(w.Env().PrevPath, "C:\\FAX");
    EXPECT_EQ(w.Env().PrevVersion.size(), 255u);
    EXPECT_TRUE(w.Env().clientServer);
    EXPECT_EQ(w.Env().productTitle, "Koralink");
    EXPECT_EQ(machine.libraries.Loads("D:\\res.dll"), 1) << "read once, before the start-up";
    ASSERT_TRUE(w.Image1.Picture());
    EXPECT_EQ(w.Image1.Picture()->width, 164);
}

TEST_F(Discovery, NoResourceLibraryMeansStandardEditionWithoutTitleOrPicture) {
    const auto& w = Start();
    EXPECT_FALSE(w.Env().clientServer);
    // Without the library the title stays empty.
    EXPECT_EQ(w.Env().productTitle, "");
    EXPECT_FALSE(w.Image1.Picture());
}

TEST_F(Discovery, DrivesOfferedWithoutFloppiesAndVoiceRowsHiddenWithoutVoice) {
    // Drives a: and b: are left out of the list; the others appear in lower case with a colon.
    machine.files.AddDrive('a');
    machine.files.AddDrive('b');
    // VoiceVersion=0 hides the MIX and KLA rows, each a checkbox, image and label, while KLSCBx
    // stays visible.
    WriteSetupIni("ProductName=Koralink\nVoiceVersion=0\n");
    auto& w = Start();
    EXPECT_EQ(w.DriveCmb.Items(), (std::vector<std::string>{"c:", "d:"}));
    for (const ui::Control* c : {&w.MIXCBx, &w.Image5, &w.Label19, &w.KLACBx, &w.Image7, &w.Label21})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_TRUE(w.KLSCBx.Visible());
}

TEST_F(Discovery, SpoolerAnswers) {
    struct Row {
        platform::SpoolerAnswer answer;
        int platformCode;
        const char* folder;
        std::vector<std::string> messages;
        bool ends;
    };
    const std::string pathError =
        "Неизвестна папка для установки драйверов принтера. Продолжение может привести к некорректной установке "
        "виртуального принтера.";
    const std::string rpcError =
        "Службы Print Spooler и/или Remote Procedure Call остановлены. Продолжение установки невозможно. "
        "Запустите службы и повторите установку.";
    // Each answer is written as a flag, a folder and a number. Row 0 keeps the reported folder
    // without its trailing backslash. 1722 in row 1 shows the service message and ends the
    // application before the main form. 5 shows the path message and falls back to system32 on
    // code 1 or to its spool\DRIVERS\W32X86 folder on code 3. Row 4, a true flag with an empty
    // folder, falls back without a message.
    const Row rows[] = {
        /* 0 */ {{true, "C:\\WINNT\\System32\\spool\\DRIVERS\\W32X86\\", 0},
                 2,
                 "C:\\WINNT\\System32\\spool\\DRIVERS\\W32X86",
                 {},
                 false},
        /* 1 */ {{false, "", 1722}, 2, "", {rpcError}, true},
        /* 2 */ {{false, "", 5}, 1, "C:\\WINDOWS\\system32", {pathError}, false},
        /* 3 */ {{false, "", 5}, 3, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86", {pathError}, false},
        /* 4 */ {{true, "", 0}, 2, "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86", {}, false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\n", rows[row].platformCode);
        m.system.spooler = rows[row].answer;
        StartedWizard started(m);
        const auto& w = started.wizard;
        const auto& app = started.application;
        std::vector<std::string> texts;
        for (const auto& d : m.dialogs.Shown()) {
            texts.push_back(d.text);
            // Every message of the spooler check carries the error title.
            EXPECT_EQ(d.title, "Ошибка") << "row " << row;
        }
        EXPECT_EQ(texts, rows[row].messages) << "row " << row;
        EXPECT_EQ(app.Terminated(), rows[row].ends) << "row " << row;
        // The main form is shown exactly when the application was not terminated.
        EXPECT_EQ(app.showMainForm, !rows[row].ends) << "row " << row;
        if (!rows[row].ends) {
            EXPECT_EQ(w.Env().PrinterDriverDir, rows[row].folder) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace kl::test
