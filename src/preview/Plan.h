// The plan of a preview: every change a run would make to the machine, one
// line each, in the order it would make them, handed on as it comes. Each
// line is a kind and a text, as the run log writes them:
//   folder: C:\Program Files\Mirel\Koralink
//   file: C:\Program Files\Mirel\Koralink\koralink.exe, 120832 bytes
//   registry: [HKEY_LOCAL_MACHINE\Software\Mirel\Koralink] "Path"="C:\\Program Files\\Mirel\\Koralink"
//   shared count: [HKEY_LOCAL_MACHINE\...\SharedDLLs] "C:\\windows\\system32\\krlnkf32.dll"=dword:00000001
//   win.ini: [Koralink] Version=5.0
//   shortcut: C:\...\Koralink 5.0.lnk -> "C:\...\koralink.exe" /settings
//   library call: klprtstp.dll PrinterInstall
// Registry lines are written as a .reg file writes them (a key alone is a
// key created; "[-key]" a key deleted with all below it; "name"=- a value
// deleted), so that an administrator reads them as the export of a
// registry editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::preview {

class Plan {
public:
    using Sink = std::function<void(std::string_view kind, std::string_view text)>;
    explicit Plan(Sink sink) : sink_(std::move(sink)) {}

    // Files and folders.
    void Folder(std::string_view path) { Add("folder", path); }
    void File(std::string_view path, std::uint64_t size);
    void DeleteFile(std::string_view path) { Add("delete file", path); }
    void DeleteFolder(std::string_view path) { Add("delete folder", path); }
    void DeleteAtRestart(std::string_view path) { Add("delete at restart", path); }
    void ReplaceAtRestart(std::string_view from, std::string_view to);
    void CancelAtRestart(std::string_view from) { Add("cancel at restart", from); }
    void Attributes(std::string_view path, std::uint32_t attributes);
    void Move(std::string_view from, std::string_view to);

    // The registry.
    void RegistryKey(platform::RegRoot root, std::string_view key);
    void RegistryValue(platform::RegRoot root, std::string_view key, std::string_view name, std::string_view data);
    void RegistryDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data);
    void RegistryBytes(platform::RegRoot root, std::string_view key, std::string_view name,
                       const platform::RegValue& value);
    void DeleteRegistryValue(platform::RegRoot root, std::string_view key, std::string_view name);
    void DeleteRegistryKey(platform::RegRoot root, std::string_view key);

    // win.ini.
    void WinIni(std::string_view section, std::string_view key, std::string_view value);
    void DeleteWinIni(std::string_view section, std::string_view key);
    void DeleteWinIniSection(std::string_view section);

    // The shell, the libraries and the programs running.
    void Shortcut(const platform::ShortcutTarget& link);
    void Open(std::string_view file, std::string_view parameters);
    void LibraryCall(std::string_view libraryPath, std::string_view entry);
    void Close(std::string_view windowTitle);

private:
    void Add(std::string_view kind, std::string_view text) { sink_(kind, text); }
    // A registry line: "shared count" for the counts of shared files, else
    // "registry".
    void AddRegistry(std::string_view key, std::string text);

    Sink sink_;
};

}  // namespace kl::preview
