/*
 * Provides the real-machine world for the contract tests. Each RealWorld makes a fresh numbered
 * folder under the temporary folder and picks an unused key name under HKEY_CURRENT_USER, hands
 * out the RealMachine's platform services, and removes both the folder and the key tree when it is
 * destroyed. Files, folders and attributes are put in place with direct Win32 calls. Windows
 * opened for a test stay alive in windows_ until the world goes. AllWorlds lists this world beside
 * the in-memory one, so a contract suite can run against both.
 */
#include <windows.h>

#include <string>

#include "platform/win32/RealMachine.h"
#include "platform/win32/WideText.h"
#include "TestWindow.h"
#include "World.h"

namespace kl::contract {
namespace {

using win32::Narrow;
using win32::Widen;

// Removes a folder and everything in it, read-only files included.
void RemoveTree(const std::wstring& folder) {
    // Works depth first: each entry is set to normal attributes so that read-only files and
    // folders can be deleted, and the folder itself is removed last, once it is empty.
    WIN32_FIND_DATAW data{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // The . and .. entries are skipped; otherwise the recursion would enter the folder
            // itself and its parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &data));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

std::wstring TempFolder() {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    // The folder comes back with a trailing backslash. Trimming it lets callers append "\\name"
    // without a doubled separator.
    buffer.resize(length);
    while (!buffer.empty() && buffer.back() == L'\\') buffer.pop_back();
    return buffer;
}

// A real folder under the temporary folder and a real key below
// HKEY_CURRENT_USER, both new for each test and removed after it.
class RealWorld : public World {
public:
    RealWorld() {
        const std::wstring base = TempFolder() + L"\\kl-contract-" + std::to_wstring(GetCurrentProcessId()) + L"-";
        // Counts up from 1 until CreateDirectoryW succeeds, so a leftover folder with the same
        // process id is skipped, not reused. Example: if ...-4312-1 exists, the world takes
        // ...-4312-2.
        for (int n = 1; folder_.empty(); ++n)
            if (CreateDirectoryW((base + std::to_wstring(n)).c_str(), nullptr)) folder_ = base + std::to_wstring(n);
        const std::string keyBase = "Software\\Koralink contract test\\" + std::to_string(GetCurrentProcessId()) + "-";
        // Only checks that the key is absent and does not create it, so a test sees the key
        // missing until its first write.
        for (int n = 1; key_.empty(); ++n)
            if (!machine_.registry.KeyExists(platform::RegRoot::CurrentUser, keyBase + std::to_string(n)))
                key_ = keyBase + std::to_string(n);
    }
    // Removes what the constructor set aside: the folder tree with all its files, and the key with
    // everything below it.
    ~RealWorld() override {
        RemoveTree(folder_);
        machine_.registry.DeleteKeyTree(platform::RegRoot::CurrentUser, key_);
    }

    platform::Profiles& Profiles() override { return machine_.profiles; }
    platform::FileSystem& Files() override { return machine_.files; }
    platform::Registry& Registry() override { return machine_.registry; }
    platform::Shell& Shell() override { return machine_.shell; }
    platform::Desktop& Desktop() override { return machine_.desktop; }

    std::string Folder() const override { return Narrow(folder_); }

    // Creates the parent folders first. It then writes the whole content with CREATE_ALWAYS, so an
    // existing file is replaced. A failed create or a short write throws.
    void PutFile(std::string_view name, std::string_view bytes) override {
        const std::string path = PathOf(name);
        // Everything before the last backslash is the parent folder.
        machine_.files.CreateDirectoryTree(path.substr(0, path.find_last_of('\\')));
        const HANDLE file =
            CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
        DWORD written = 0;
        const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // The handle is closed before the result is checked, so a throw does not leave it open.
        CloseHandle(file);
        if (!ok || written != bytes.size()) throw std::runtime_error("cannot write " + path);
    }

    void PutFolder(std::string_view name) override { machine_.files.CreateDirectoryTree(PathOf(name)); }

    void SetAttributes(std::string_view name, std::uint32_t attributes) override {
        if (!SetFileAttributesW(Widen(PathOf(name)).c_str(), attributes))
            throw std::runtime_error("cannot set the attributes of " + PathOf(name));
    }

    std::string RegistryKey() const override { return key_; }
    std::uintptr_t OpenWindow(std::string_view className, std::string_view title) override {
        // windows_ owns the TestWindow, so the window lives until the world is destroyed; only its
        // handle is returned.
        return windows_.emplace_back(std::make_unique<TestWindow>(className, title))->Handle();
    }

private:
    win32::RealMachine machine_;
    std::wstring folder_;
    std::string key_;
    std::vector<std::unique_ptr<TestWindow>> windows_;
};

}  // namespace

std::unique_ptr<World> MakeRealWorld() { return std::make_unique<RealWorld>(); }

// Each world pairs a name with its factory, in-memory first, then real.
std::vector<WorldKind> AllWorlds() { return {{"Memory", MakeMemoryWorld}, {"Real", MakeRealWorld}}; }

}  // namespace kl::contract
