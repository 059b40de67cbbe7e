// The in-memory machine: every part of the platform seam, held in memory,
// scriptable, and able to fail on request. Test code, not product code.
#pragma once

#include <map>

#include "MemoryDialogs.h"
#include "MemoryFileSystem.h"
#include "MemoryLibraries.h"
#include "MemoryProfiles.h"
#include "MemoryRegistry.h"

namespace kl::test {

class MemoryShell : public platform::Shell {
public:
    std::map<int, std::string> shFolder;   // answers of SHGetFolderPathA
    bool shFolderAvailable = true;         // SHFOLDER.DLL with its entry point
    std::map<int, std::string> itemLists;  // answers of the shell's item lists
    std::vector<platform::ShortcutTarget> shortcuts;
    std::vector<std::string> opened;  // what Open started, with its parameters
    bool failShortcuts = false;
    bool failOpen = false;              // the shell refuses to start anything, as it does for a file it cannot run
    MemoryFileSystem* files = nullptr;  // where shortcut files appear

    std::optional<std::string> FolderFromShFolder(int csidl) override;
    std::string FolderFromItemList(int csidl) override;
    bool CreateShortcut(const platform::ShortcutTarget& link) override;
    // The last shortcut created at the path, while its file is there.
    std::optional<platform::ShortcutTarget> ReadShortcut(std::string_view linkPath) override;
    // Starts nothing from a file or folder that is missing.
    bool Open(std::string_view file, std::string_view parameters, std::string_view directory) override;
};

class MemorySystem : public platform::System {
public:
    std::string programPath = "D:\\setup.exe";
    std::string systemDir = "C:\\WINDOWS\\system32";
    std::string tempDir = "C:\\WINDOWS\\TEMP";
    platform::SpoolerAnswer spooler{true, "C:\\WINDOWS\\system32\\spool\\drivers\\w32x86", 0};
    platform::LocalTime now{2026, 12, 12, 9, 30, 15};
    int screenWidth = 1024, screenHeight = 768;
    int screenDpi = 96;

    std::string ProgramPath() override { return programPath; }
    std::string SystemDirectory() override { return systemDir; }
    std::string TempFolder() override { return tempDir; }
    platform::SpoolerAnswer PrinterDriverDirectory() override { return spooler; }
    platform::LocalTime Now() override { return now; }
    std::string FormatLongTime(const platform::LocalTime& t) override;
    std::string FormatShortDate(const platform::LocalTime& t) override;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    int ScreenDpi() override { return screenDpi; }
    // Portable SHA-256, the same digests the system's hashing gives.
    std::unique_ptr<platform::Sha256> StartSha256() override;
    // A signature of this machine holds when it is SignatureOf the content.
    bool VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) override;
    static std::string SignatureOf(std::string_view content) {
        return "signed by the test key: " + std::string(content);
    }
};

class MemoryDesktop : public platform::Desktop {
public:
    std::optional<std::vector<platform::ProcessEntry>> processes = std::vector<platform::ProcessEntry>{};
    std::vector<platform::TopWindow> windows;
    std::vector<std::uintptr_t> closeRequests;
    std::vector<std::uintptr_t> broughtToFront;
    bool windowsCloseWhenAsked = true;

    std::optional<std::vector<platform::ProcessEntry>> Processes() override { return processes; }
    std::vector<platform::TopWindow> TopWindows() override { return windows; }
    bool WindowExists(std::uintptr_t handle) override;
    void BringToFront(std::uintptr_t handle) override { broughtToFront.push_back(handle); }
    void AskToClose(std::uintptr_t handle) override;
};

struct MemoryMachine {
    MemoryMachine();
    MemoryMachine(const MemoryMachine&) = delete;

    MemoryRegistry registry;
    MemoryFileSystem files;
    MemoryProfiles profiles{files};
    MemoryShell shell;
    MemoryLibraries libraries;
    MemorySystem system;
    MemoryDesktop desktop;
    MemoryDialogs dialogs;

    platform::Machine Machine() { return {registry, profiles, files, shell, libraries, system, desktop, dialogs}; }

    // Writes a profile file given as UTF-8 text, stored in the code page.
    void AddProfile(std::string_view path, std::string_view utf8Text);
};

}  // namespace kl::test
