// Which folders may receive the installation: the folders of Windows and
// those every program or user shares are found on the machine and refused,
// in whatever form they are typed; folders below the shared ones are the
// product's own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "config/ShellFolders.h"
#include "config/WindowsFolders.h"
#include "support/MemoryMachine.h"
#include "wizard/FolderVerdict.h"

namespace kl::test {
namespace {

using platform::RegRoot;
using wizard::FolderVerdict;

// The checks index this array by a FolderVerdict::Kind, so its order must follow the enum's
// values, and a failure prints the kind's name instead of a bare number.
constexpr const char* kKindNames[] = {"Free", "HoldsFiles", "DriveRoot", "InWindows", "Shared", "HoldsShared"};

// 64-bit Windows as a 32-bit program sees it, with the user ivan: most
// folders come from the shell, some only from the registry.
class WindowsSeven : public ::testing::Test {
protected:
    // Builds one fixed machine for every row. The Windows folder is never named directly here: it
    // is reached only through the system folder's parent, so rows 4 to 8 depend on systemDir.
    WindowsSeven() {
        // Rows 1 and 37 are typed on D, so the machine is given that drive.
        machine.files.AddDrive('d');
        // The verdicts of rows 4 to 8 name "C:\\Windows" in this spelling, taken from this path's
        // parent, whatever case the row typed.
        machine.system.systemDir = "C:\\Windows\\system32";
        // The keys are the fake shell's folder numbers. The folders are what a 32-bit program is
        // given, so the 64-bit Program Files never appears here and comes only from the registry
        // below.
        const std::pair<int, const char*> shell[] = {
            {0x26, "C:\\Program Files (x86)"},
            {0x2a, "C:\\Program Files (x86)"},
            {0x2b, "C:\\Program Files (x86)\\Common Files"},
            {0x2c, "C:\\Program Files (x86)\\Common Files"},
            {0x28, "C:\\Users\\ivan"},
            {0x10, "C:\\Users\\ivan\\Desktop"},
            {0x05, "C:\\Users\\ivan\\Documents"},
            {0x0d, "C:\\Users\\ivan\\Music"},
            {0x27, "C:\\Users\\ivan\\Pictures"},
            {0x0e, "C:\\Users\\ivan\\Videos"},
            {0x06, "C:\\Users\\ivan\\Favorites"},
            {0x1a, "C:\\Users\\ivan\\AppData\\Roaming"},
            {0x1c, "C:\\Users\\ivan\\AppData\\Local"},
            {0x0b, "C:\\Users\\ivan\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
            {0x02, "C:\\Users\\ivan\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
            {0x23, "C:\\ProgramData"},
            {0x19, "C:\\Users\\Public\\Desktop"},
            {0x2e, "C:\\Users\\Public\\Documents"},
            {0x16, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu"},
            {0x17, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
        };
        // Each shell folder also exists on the fake disk that JudgeFolder reads through
        // machine.files, so typed forms such as short names (rows 11, 12 and 33) have a real
        // folder to resolve to.
        for (const auto& [csidl, folder] : shell) {
            machine.shell.shFolder[csidl] = folder;
            machine.files.AddDirectory(folder);
        }
        // These values are the only source of the 64-bit Program Files and its Common Files; rows
        // 9, 11 and 13 expect them refused.
        const std::pair<const char*, const char*> currentVersion[] = {
            {"ProgramFilesDir", "C:\\Program Files (x86)"},
            {"ProgramW6432Dir", "C:\\Program Files"},
            {"CommonW6432Dir", "C:\\Program Files\\Common Files"},
        };
        // The folders are created as well as named, as with the shell folders above.
        for (const auto& [value, folder] : currentVersion) {
            machine.registry.Set(RegRoot::LocalMachine, config::kCurrentVersionKey, value, folder);
            machine.files.AddDirectory(folder);
        }
        // Downloads folders come only from Shell Folders value names written as GUID strings; rows
        // 19 and 28 expect both the user's and the public one refused.
        machine.registry.Set(RegRoot::CurrentUser, config::kShellFoldersKey, "{374DE290-123F-4565-9164-39C4925E467B}",
                             "C:\\Users\\ivan\\Downloads");
        machine.registry.Set(RegRoot::LocalMachine, config::kShellFoldersKey, "{3D644C9B-1FB8-4f30-9B45-F670235F79C0}",
                             "C:\\Users\\Public\\Downloads");
        // Program Files holds one product folder, so row 8 can climb out of it with "..\\..":
        // C:\Program Files\Mirel\..\..\Windows\Fax becomes C:\Windows\Fax, inside Windows.
        machine.files.AddDirectory("C:\\Windows\\system32");
        machine.files.AddDirectory("C:\\Program Files\\Mirel");
        // A folder holding an unrelated file is refused as HoldsFiles (row 38).
        machine.files.AddFile("C:\\Data\\notes.txt", "notes");
        // The next folders hold files of an earlier installation or of a removal, which rows 39 to
        // 41 still accept as Free.
        machine.files.AddFile("C:\\Old Fax\\koralink.exe", "MZ old");
        machine.files.AddFile("C:\\Old Fax\\phones.dat", "phones");
        machine.files.AddFile("C:\\Old Log\\install.log", "start: earlier");
        machine.files.AddFile("C:\\Kept\\koralink.ini", "[User]");
        machine.files.AddFile("C:\\Kept\\Phones\\phones.dat", "phones");
        // An existing but empty folder is Free (row 42).
        machine.files.AddDirectory("C:\\Empty");
    }

    // The Windows folders are found again on every call from the current machine state, so a
    // change made to machine before a call is seen by it.
    FolderVerdict Judge(std::string_view folder) {
        return wizard::JudgeFolder(machine.files, config::FindWindowsFolders(seam), folder);
    }

    // Must stay declared before seam: members initialize in declaration order, and seam is taken
    // from machine.
    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
};

// Each row is typed text, the expected kind, and the folder the refusal names. That folder is
// empty for Free and HoldsFiles. For HoldsShared it is a shared folder below the typed one; where
// there are several, the row fixes which: for AppData it is Roaming, listed before Local in the
// shell table. Rows 34 and 35 share only a name prefix with a refused folder and are Free. Row 36
// lies below a shared folder and is Free too.
TEST_F(WindowsSeven, FoldersOfWindowsAndOfEveryoneAreRefusedFoldersBelowTheSharedOnesAreNot) {
    struct Row {
        const char* typed;
        FolderVerdict::Kind kind;
        const char* windowsFolder;  // the folder the refusal names
    };
    const Row rows[] = {
        /* 0 */ {"C:\\", FolderVerdict::DriveRoot, "C:\\"},
        /* 1 */ {"d:", FolderVerdict::DriveRoot, "d:\\"},
        /* 2 */ {"C:/", FolderVerdict::DriveRoot, "C:\\"},
        /* 3 */ {"C:\\Program Files\\..", FolderVerdict::DriveRoot, "C:\\"},
        /* 4 */ {"C:\\Windows", FolderVerdict::InWindows, "C:\\Windows"},
        /* 5 */ {"c:\\WINDOWS\\", FolderVerdict::InWindows, "C:\\Windows"},
        /* 6 */ {"C:\\Windows\\System32\\x", FolderVerdict::InWindows, "C:\\Windows"},
        /* 7 */ {"C:\\Windows.\\Fax", FolderVerdict::InWindows, "C:\\Windows"},
        /* 8 */ {"C:\\Program Files\\Mirel\\..\\..\\Windows\\Fax", FolderVerdict::InWindows, "C:\\Windows"},
        /* 9 */ {"C:\\Program Files", FolderVerdict::Shared, "C:\\Program Files"},
        /* 10 */ {"c:\\program files (x86)\\", FolderVerdict::Shared, "C:\\Program Files (x86)"},
        /* 11 */ {"C:\\PROGRA~1", FolderVerdict::Shared, "C:\\Program Files"},
        /* 12 */ {"C:\\PROGRA~2\\COMMON~1", FolderVerdict::Shared, "C:\\Program Files (x86)\\Common Files"},
        /* 13 */ {"C:\\Program Files\\Common Files", FolderVerdict::Shared, "C:\\Program Files\\Common Files"},
        /* 14 */ {"C:\\ProgramData", FolderVerdict::Shared, "C:\\ProgramData"},
        /* 15 */ {"C:\\Users", FolderVerdict::HoldsShared, "C:\\Users\\ivan"},
        /* 16 */ {"C:\\Users\\ivan", FolderVerdict::Shared, "C:\\Users\\ivan"},
        /* 17 */ {"C:\\Users\\ivan\\Desktop", FolderVerdict::Shared, "C:\\Users\\ivan\\Desktop"},
        /* 18 */ {"C:\\Users\\ivan\\Documents", FolderVerdict::Shared, "C:\\Users\\ivan\\Documents"},
        /* 19 */ {"C:\\Users\\ivan\\Downloads", FolderVerdict::Shared, "C:\\Users\\ivan\\Downloads"},
        /* 20 */ {"C:\\Users\\ivan\\Music", FolderVerdict::Shared, "C:\\Users\\ivan\\Music"},
        /* 21 */ {"C:\\Users\\ivan\\Pictures", FolderVerdict::Shared, "C:\\Users\\ivan\\Pictures"},
        /* 22 */ {"C:\\Users\\ivan\\Videos", FolderVerdict::Shared, "C:\\Users\\ivan\\Videos"},
        /* 23 */ {"C:\\Users\\ivan\\Favorites", FolderVerdict::Shared, "C:\\Users\\ivan\\Favorites"},
        /* 24 */ {"C:\\Users\\ivan\\AppData\\Local", FolderVerdict::Shared, "C:\\Users\\ivan\\AppData\\Local"},
        /* 25 */ {"C:\\Users\\ivan\\AppData", FolderVerdict::HoldsShared, "C:\\Users\\ivan\\AppData\\Roaming"},
        /* 26 */ {"C:\\Users\\Public", FolderVerdict::HoldsShared, "C:\\Users\\Public\\Desktop"},
        /* 27 */ {"C:\\Users\\Public\\Desktop", FolderVerdict::Shared, "C:\\Users\\Public\\Desktop"},
        /* 28 */ {"C:\\Users\\Public\\Downloads", FolderVerdict::Shared, "C:\\Users\\Public\\Downloads"},
        /* 29 */
        {"C:\\Users\\ivan\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu", FolderVerdict::Shared,
         "C:\\Users\\ivan\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu"},
        /* 30 */
        {"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs", FolderVerdict::Shared,
         "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
        /* 31 */
        {"C:\\ProgramData\\Microsoft", FolderVerdict::HoldsShared, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu"},
        /* 32 */ {"C:\\Program Files\\Mirel\\Koralink", FolderVerdict::Free, ""},
        /* 33 */ {"C:\\PROGRA~2\\Mirel", FolderVerdict::Free, ""},
        /* 34 */ {"C:\\Windowsfax", FolderVerdict::Free, ""},
        /* 35 */ {"C:\\Program Files Fax", FolderVerdict::Free, ""},
        /* 36 */ {"C:\\Users\\ivan\\Documents\\Fax", FolderVerdict::Free, ""},
        /* 37 */ {"D:\\Fax", FolderVerdict::Free, ""},
        /* 38 */ {"C:\\Data", FolderVerdict::HoldsFiles, ""},
        /* 39 */ {"C:\\Old Fax", FolderVerdict::Free, ""},    // an earlier installation: its main program
        /* 40 */ {"C:\\Old Log\\", FolderVerdict::Free, ""},  // and its install.log
        /* 41 */ {"C:\\Kept", FolderVerdict::Free, ""},       // the data a removal kept, with the settings
        /* 42 */ {"C:\\Empty", FolderVerdict::Free, ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const FolderVerdict verdict = Judge(rows[row].typed);
        // Kind names are compared as strings so a mismatch prints both names and the typed text.
        EXPECT_EQ(kKindNames[verdict.kind], std::string(kKindNames[rows[row].kind]))
            << "row " << row << ": " << rows[row].typed;
        // Free rows expect an empty string, so any named folder on an accepted row fails here.
        EXPECT_EQ(verdict.windowsFolder, rows[row].windowsFolder) << "row " << row << ": " << rows[row].typed;
    }
}

// Each place a machine may name one of its folders in, alone, is heard.
TEST(WindowsFolders, EachSourceNamesItsFolderAlone) {
    // Each row starts from an empty machine with one drive E, adds a single source naming a folder
    // there, and expects that source alone to decide the verdict.
    struct Row {
        const char* what;
        std::function<void(MemoryMachine&)> arrange;
        const char* typed;
        FolderVerdict::Kind kind;
    };
    const Row rows[] = {
        /* 0 */ {"the shell's Windows folder", [](MemoryMachine& m) { m.shell.shFolder[0x24] = "E:\\WinNT"; },
                 "E:\\WinNT\\Fax", FolderVerdict::InWindows},
        /* 1 */
        {"the registry's SystemRoot",
         [](MemoryMachine& m) {
             // SystemRoot is read from this key; its parentless value is the Windows folder
             // itself, so E:\WinNT\Fax is inside it.
             m.registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot",
                            "E:\\WinNT");
         },
         "E:\\WinNT\\Fax", FolderVerdict::InWindows},
        /* 2 */
        {"the system folder's parent", [](MemoryMachine& m) { m.system.systemDir = "E:\\WinNT\\System32"; },
         "E:\\WinNT\\Fax", FolderVerdict::InWindows},
        /* 3 */
        {"the shell's item list without SHFOLDER.DLL",
         [](MemoryMachine& m) {
             // With that library marked unavailable, the desktop folder must come from the shell's
             // item list instead.
             m.shell.shFolderAvailable = false;
             m.shell.itemLists[0x10] = "E:\\Desk";
         },
         "E:\\Desk", FolderVerdict::Shared},
        /* 4 */
        {"Shell Folders only",
         [](MemoryMachine& m) {
             // The registry value ends in a backslash while the typed folder does not; both must
             // still be taken as the same folder.
             m.registry.Set(RegRoot::CurrentUser, config::kShellFoldersKey, "Desktop", "E:\\Desk\\");
         },
         "E:\\Desk", FolderVerdict::Shared},
        /* 5 */
        {"the 64-bit Common Files only",
         [](MemoryMachine& m) {
             // Only the 64-bit Common Files value is set, with no Program Files value beside it.
             m.registry.Set(RegRoot::LocalMachine, config::kCurrentVersionKey, "CommonW6432Dir", "E:\\Apps\\Common");
         },
         "E:\\Apps\\Common", FolderVerdict::Shared},
        /* 6 */ {"nothing named on E:", [](MemoryMachine&) {}, "E:\\WinNT\\Fax", FolderVerdict::Free},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        // A fresh machine for each row, so one row's source never leaks into another.
        MemoryMachine m;
        m.files.AddDrive('e');
        rows[row].arrange(m);
        // Taken after arrange, so the seam sees the arranged machine.
        platform::Machine seam = m.Machine();
        const FolderVerdict verdict = wizard::JudgeFolder(m.files, config::FindWindowsFolders(seam), rows[row].typed);
        EXPECT_EQ(kKindNames[verdict.kind], std::string(kKindNames[rows[row].kind]))
            << "row " << row << ": " << rows[row].what;
    }
}

}  // namespace
}  // namespace kl::test
