/*
 * Tests a PreviewMachine wrapped around an in-memory machine, checking two things: reads through
 * the preview's Machine see what a real run would leave, and each change goes to the plan callback
 * instead of being made. The fixture seeds the underlying machine and snapshots it. TearDown takes
 * a second snapshot and compares, so any write that reaches the real machine fails every test. A
 * test that seeds more content must retake `before` so the comparison starts from the full seed.
 * Plan lines arrive in call order as "kind: text".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/PreviewMachine.h"
#include "support/MachineSnapshot.h"
#include "support/MemoryMachine.h"

namespace kl::test {
namespace {

using platform::RegRoot;
namespace attr = platform::attr;

// Sizes a string to the file's reported Size and reads into its bytes; used to see what the
// preview returns for files it has only pretended to write.
std::string ReadAll(platform::FileSystem& files, std::string_view path) {
    const auto file = files.OpenRead(path);
    std::string bytes(file->Size(), '\0');
    file->Read(std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

// A preview over an in-memory machine that holds a folder, a file, a
// registry key and a win.ini section; the plan's lines kept as
// "kind: text".
class Preview : public ::testing::Test {
protected:
    // The D drive must exist before D:\new.exe is added, and `before` is taken last so TearDown
    // compares against the complete seeded state.
    Preview() {
        machine.files.AddDrive('d');
        machine.files.AddFile("C:\\App\\old.txt", "old bytes");
        machine.files.AddFile("D:\\new.exe", "program bytes");
        machine.registry.Set(RegRoot::LocalMachine, "Software\\Mirel", "Path", "C:\\App");
        machine.registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "Version",
                             "Windows");
        machine.profiles.SetWinIni("Koralink", "Path", "C:\\App");
        before = Snapshot(machine);
    }

    // An empty list of differences means nothing done through `m` reached the underlying machine.
    void TearDown() override { EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{}); }

    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
    std::vector<std::string> plan;
    // Members initialize in declaration order, so the preview must come after `seam`, which it
    // wraps, and `plan`, which its callback appends to by reference.
    preview::PreviewMachine preview{seam, [&](std::string_view kind, std::string_view text) {
                                        plan.push_back(std::string(kind) + ": " + std::string(text));
                                    }};
    // Tests act through `m` and look at `machine` directly only to show that it stayed unchanged.
    platform::Machine m = preview.Machine();
    MachineSnapshot before;
};

TEST_F(Preview, FilesWrittenCopiedAndRemovedReadBackAsTheRunLeavesThem) {
    ASSERT_TRUE(m.files.CreateDirectoryTree("C:\\App\\Data\\Log"));
    // The lower-case lookup finds the folder created in mixed case, so the preview's own record
    // matches paths without regard to case.
    EXPECT_TRUE(m.files.DirectoryExists("c:\\app\\data"));
    ASSERT_TRUE(m.files.CopyFileTo("D:\\new.exe", "C:\\App\\Data\\new.exe", false));
    // With the last argument true, the copy refuses an existing target; the target exists only in
    // the preview, and that is enough.
    EXPECT_FALSE(m.files.CopyFileTo("D:\\new.exe", "C:\\App\\Data\\new.exe", true)) << "it is there now";
    // A target folder that exists neither on the machine nor in the preview makes the copy fail.
    EXPECT_FALSE(m.files.CopyFileTo("D:\\new.exe", "C:\\Absent\\new.exe", false)) << "no such folder";
    const std::string start = "start";
    // These five bytes come back later as the size in Find and in the plan line.
    m.files.CreateFile("C:\\App\\Data\\install.log")->Write(std::as_bytes(std::span(start)));
    EXPECT_TRUE(m.files.RemoveFile("C:\\App\\old.txt"));
    EXPECT_FALSE(m.files.RemoveFile("C:\\App\\old.txt")) << "removed already";
    EXPECT_TRUE(m.files.MoveTo("C:\\App\\Data\\install.log", "C:\\App\\install.log"));

    EXPECT_EQ(ReadAll(m.files, "C:\\App\\Data\\new.exe"), "program bytes");
    EXPECT_EQ(ReadAll(m.files, "C:\\App\\install.log"), "start");
    EXPECT_FALSE(m.files.FileExists("C:\\App\\old.txt"));
    EXPECT_FALSE(m.files.FileExists("C:\\App\\Data\\install.log"));
    std::vector<std::string> names;
    for (const platform::FoundEntry& found : m.files.Find("C:\\App\\*"))
        names.push_back(found.name + " " + std::to_string(found.size));
    // Find lists "." and ".." first, then the folder's entries as the preview sees them: old.txt
    // gone, Data at size 0, install.log moved in at 5 bytes.
    EXPECT_EQ(names, (std::vector<std::string>{". 0", ".. 0", "Data 0", "install.log 5"}));
    EXPECT_FALSE(m.files.RemoveEmptyDirectory("C:\\App\\Data")) << "it holds the copy";

    // C:\App already exists, so the tree creation reports only Data and Data\Log, top down. The
    // copy reports 13 bytes, the length of "program bytes". Failed copies, reads and the failed
    // folder removal add no lines.
    EXPECT_EQ(plan, (std::vector<std::string>{
                        "folder: C:\\App\\Data",
                        "folder: C:\\App\\Data\\Log",
                        "file: C:\\App\\Data\\new.exe, 13 bytes",
                        "file: C:\\App\\Data\\install.log, 5 bytes",
                        "delete file: C:\\App\\old.txt",
                        "move: C:\\App\\Data\\install.log -> C:\\App\\install.log",
                    }));
}

TEST_F(Preview, ReadOnlyFilesAndFoldersThatHoldFilesStayAsTheSystemKeepsThem) {
    // The file goes onto the underlying machine, so `before` is retaken to include it.
    machine.files.AddFile("C:\\App\\locked.txt", "x", attr::ReadOnly);
    before = Snapshot(machine);
    EXPECT_FALSE(m.files.RemoveFile("C:\\App\\locked.txt"));
    EXPECT_FALSE(m.files.CopyFileTo("D:\\new.exe", "C:\\App\\locked.txt", false));
    // On a read-only file, CreateFile throws SystemError rather than returning a null file.
    EXPECT_THROW(m.files.CreateFile("C:\\App\\locked.txt"), platform::SystemError);
    // CreateNewFile refuses a file that already exists and throws the same error type.
    EXPECT_THROW(m.files.CreateNewFile("C:\\App\\old.txt"), platform::SystemError);
    ASSERT_TRUE(m.files.ChangeAttributes("C:\\App\\locked.txt", attr::Archive));
    EXPECT_TRUE(m.files.RemoveFile("C:\\App\\locked.txt"));
    EXPECT_TRUE(m.files.RemoveFile("C:\\App\\old.txt"));
    // C:\App held only old.txt and locked.txt, so once both are removed in the preview, the folder
    // counts as empty.
    EXPECT_TRUE(m.files.RemoveEmptyDirectory("C:\\App")) << "empty now";
    EXPECT_FALSE(m.files.DirectoryExists("C:\\App"));
    // The three failed attempts at the start leave no lines; the attributes line gives the new
    // value in hex.
    EXPECT_EQ(plan, (std::vector<std::string>{
                        "attributes: C:\\App\\locked.txt, 0x20",
                        "delete file: C:\\App\\locked.txt",
                        "delete file: C:\\App\\old.txt",
                        "delete folder: C:\\App",
                    }));
}

// A removal through held entries, as the uninstaller makes it: the entries
// of the machine are held on the machine, their removal kept in the preview.
TEST_F(Preview, ARemovalThroughHeldEntriesGoesDownTheTreeAndChangesNothing) {
    machine.files.AddFile("C:\\App\\Data\\a.log", "a");
    before = Snapshot(machine);
    // The handle sees the machine's entries; removals through it and its children are only
    // recorded in the preview.
    const auto app = m.files.OpenForRemoval("C:\\App");
    ASSERT_TRUE(app);
    auto data = app->OpenChild("Data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Names(), std::vector<std::string>{"a.log"});
    // A non-empty folder refuses removal and adds no plan line.
    EXPECT_FALSE(data->Remove()) << "it holds a file";
    data = app->OpenChild("Data");
    EXPECT_TRUE(data->OpenChild("a.log")->Remove());
    EXPECT_TRUE(data->Remove());
    // After the removal, the parent's listing no longer shows Data, though the real folder still
    // holds it.
    EXPECT_EQ(app->Names(), std::vector<std::string>{"old.txt"});
    // A fresh open through the file system also sees the folder as gone.
    EXPECT_EQ(m.files.OpenForRemoval("C:\\App\\Data"), nullptr);
    EXPECT_EQ(plan, (std::vector<std::string>{"delete file: C:\\App\\Data\\a.log", "delete folder: C:\\App\\Data"}));
}

// Registry writes and deletions through the preview, read back through the same preview, while the
// real keys stay as seeded.
TEST_F(Preview, RegistryKeysAndValuesReadBackAsTheRunLeavesThem) {
    // Only Software\Mirel exists, so this write creates Koralink and Koralink\5.0 before setting
    // the default value.
    m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel\\Koralink\\5.0", "", "C:\\App \"5\"");
    m.registry.WriteDword(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs",
                          "C:\\WINDOWS\\system32\\krlnkf32.dll", 1);
    EXPECT_TRUE(m.registry.DeleteValue(RegRoot::LocalMachine, "Software\\Mirel", "Path"));
    EXPECT_FALSE(m.registry.DeleteValue(RegRoot::LocalMachine, "Software\\Mirel", "Path"));
    // Key paths match without regard to case.
    EXPECT_EQ(m.registry.ReadString(RegRoot::LocalMachine, "SOFTWARE\\mirel\\koralink\\5.0", ""), "C:\\App \"5\"");
    EXPECT_EQ(m.registry.SubKeyNames(RegRoot::LocalMachine, "Software\\Mirel"), std::vector<std::string>{"Koralink"});
    // Path is still on the real key, but the preview hides the value it deleted.
    EXPECT_TRUE(m.registry.ValueNames(RegRoot::LocalMachine, "Software\\Mirel").empty());
    // A key that still holds a subkey is not removed by DeleteEmptyKey.
    EXPECT_FALSE(m.registry.DeleteEmptyKey(RegRoot::LocalMachine, "Software\\Mirel")) << "it holds a key";
    // One tree deletion removes 5.0 with its parent and is planned as a single key removal.
    EXPECT_TRUE(m.registry.DeleteKeyTree(RegRoot::LocalMachine, "Software\\Mirel\\Koralink"));
    EXPECT_FALSE(m.registry.KeyExists(RegRoot::LocalMachine, "Software\\Mirel\\Koralink\\5.0"));
    EXPECT_TRUE(m.registry.DeleteEmptyKey(RegRoot::LocalMachine, "Software\\Mirel"));
    EXPECT_EQ(m.registry.ReadString(RegRoot::LocalMachine, "Software\\Mirel", "Path"), std::nullopt);
    m.registry.WriteString(RegRoot::LocalMachine, "Software\\Mirel", "Again", "yes");
    // The recreated key shows only the new value; the deleted key keeps the real key's Path value
    // hidden.
    EXPECT_EQ(m.registry.ValueNames(RegRoot::LocalMachine, "Software\\Mirel"), std::vector<std::string>{"Again"});

    // Writes under SharedDLLs are reported with their own "shared count" kind, not "registry".
    const std::string shared = "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs]";
    // Lines follow the exported-registry text form: each missing key is listed top down before its
    // value, the default value appears as @, backslashes and quotes in data are escaped, a deleted
    // value reads "=-", and a deleted key has a leading "-". The failed deletions add nothing.
    EXPECT_EQ(plan, (std::vector<std::string>{
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel\\Koralink]",
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel\\Koralink\\5.0]",
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel\\Koralink\\5.0] @=\"C:\\\\App \\\"5\\\"\"",
                        "shared count: " + shared,
                        "shared count: " + shared + " \"C:\\\\WINDOWS\\\\system32\\\\krlnkf32.dll\"=dword:00000001",
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel] \"Path\"=-",
                        "registry: [-HKEY_LOCAL_MACHINE\\Software\\Mirel\\Koralink]",
                        "registry: [-HKEY_LOCAL_MACHINE\\Software\\Mirel]",
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel]",
                        "registry: [HKEY_LOCAL_MACHINE\\Software\\Mirel] \"Again\"=\"yes\"",
                    }));
}

TEST_F(Preview, WinIniShortcutsLibrariesAndWindowsAreNamedNotChanged) {
    EXPECT_EQ(m.profiles.WriteWinIni("Koralink", "Version", "5.0"), 0u);
    // Section and key names in win.ini match without regard to case.
    EXPECT_EQ(m.profiles.ReadWinIni("koralink", "version", ""), "5.0");
    EXPECT_EQ(m.profiles.DeleteWinIni("Koralink", "Path"), 0u);
    // The section read combines the seeded key and the preview's changes: Path is deleted and
    // Version added, so one entry remains.
    const auto section = m.profiles.ReadWinIniSection("Koralink");
    ASSERT_TRUE(section && section->size() == 1u);
    EXPECT_EQ((*section)[0].key + "=" + (*section)[0].value, "Version=5.0");

    machine.files.AddDirectory("C:\\Links");
    // C:\Links is added to the real machine, so `before` is retaken.
    before = Snapshot(machine);
    const platform::ShortcutTarget link{"C:\\Links\\App.lnk", "C:\\App\\app.exe", "/settings", "C:\\App", "App"};
    EXPECT_TRUE(m.shell.CreateShortcut(link));
    // A shortcut whose folder does not exist fails and is not planned.
    EXPECT_FALSE(m.shell.CreateShortcut({"C:\\Absent\\App.lnk", "x", "", "", ""}));
    EXPECT_TRUE(m.files.FileExists("C:\\Links\\App.lnk"));
    EXPECT_EQ(m.shell.ReadShortcut("C:\\Links\\App.lnk")->arguments, "/settings");
    // The preview shows the .lnk file and its arguments, but the real shell got no shortcut.
    EXPECT_TRUE(machine.shell.shortcuts.empty());

    auto& printer = machine.libraries.Add("D:\\klprtstp.dll");
    printer.entries["PrinterInstall"] = [](auto) { return 0; };
    auto& version = machine.libraries.Add("D:\\krlnkf32.dll");
    version.entries["GetVer"] = [](auto) { return 3; };
    // PrinterInstall is not called through; the preview answers 1 for it and plans the call.
    EXPECT_EQ(m.libraries.Load("D:\\klprtstp.dll")->Call("PrinterInstall", {}), 1);
    EXPECT_EQ(m.libraries.Load("D:\\klprtstp.dll")->Call("PrinterDelete", {}), std::nullopt) << "no such entry";
    // GetVer is passed through to the real library, so its answer, 3, comes back and it is the
    // only recorded call.
    EXPECT_EQ(m.libraries.Load("D:\\krlnkf32.dll")->Call("GetVer", {}), 3) << "it only reads";
    ASSERT_EQ(machine.libraries.Calls().size(), 1u);
    EXPECT_EQ(machine.libraries.Calls()[0].entry, "GetVer");

    machine.desktop.windows = {{7, "TKoralinkMain", "Koralink"}};
    // The close request is planned, and the preview then treats window 7 as gone, while the real
    // desktop receives no request.
    m.desktop.AskToClose(7);
    EXPECT_FALSE(m.desktop.WindowExists(7));
    EXPECT_TRUE(m.desktop.TopWindows().empty());
    EXPECT_TRUE(machine.desktop.closeRequests.empty());

    // The library line names only the file, without its folder; the missing entry and the
    // pass-through GetVer call add no lines.
    EXPECT_EQ(plan, (std::vector<std::string>{
                        "win.ini: [Koralink] Version=5.0",
                        "delete win.ini: [Koralink] Path",
                        "shortcut: C:\\Links\\App.lnk -> \"C:\\App\\app.exe\" /settings",
                        "library call: klprtstp.dll PrinterInstall",
                        "close: the window \"Koralink\"",
                    }));
}

}  // namespace
}  // namespace kl::test
