/*
 * Implements the machine parts that do more than return a field. The shell records shortcuts and
 * started files, and when given the file system it checks paths there and writes shortcut files
 * into it. The system formats times and checks signatures against SignatureOf. The desktop drops
 * windows when asked to close them. The machine's constructor creates the system and temp folders
 * and links the shell to its files.
 */
#include "MemoryMachine.h"

#include <algorithm>
#include <cstdio>

#include "CodePage.h"
#include "hash/Sha256.h"
#include "text/CaseFold.h"

namespace kl::test {

std::optional<std::string> MemoryShell::FolderFromShFolder(int csidl) {
    if (!shFolderAvailable) return std::nullopt;
    auto it = shFolder.find(csidl);
    // Without SHFOLDER the answer is no value; with it, an unknown csidl gives an empty string
    // instead.
    return it == shFolder.end() ? std::string() : it->second;
}

std::string MemoryShell::FolderFromItemList(int csidl) {
    auto it = itemLists.find(csidl);
    return it == itemLists.end() ? std::string() : it->second;
}

bool MemoryShell::CreateShortcut(const platform::ShortcutTarget& link) {
    if (failShortcuts) return false;
    // The folder is linkPath before its last backslash: "C:\Menu\App.lnk" needs "C:\Menu" to
    // exist.
    if (files && !files->DirectoryExists(link.linkPath.substr(0, link.linkPath.find_last_of('\\')))) return false;
    shortcuts.push_back(link);
    if (files) files->AddFile(link.linkPath, "shortcut to " + link.target);
    return true;
}

std::optional<platform::ShortcutTarget> MemoryShell::ReadShortcut(std::string_view linkPath) {
    if (files && !files->FileExists(linkPath)) return std::nullopt;
    // Searched from the end, so the latest shortcut made at a path wins; case is ignored.
    const auto found = std::find_if(shortcuts.rbegin(), shortcuts.rend(),
                                    [&](const auto& s) { return text::TextEqual(s.linkPath, linkPath); });
    if (found == shortcuts.rend()) return std::nullopt;
    return *found;
}

bool MemoryShell::Open(std::string_view file, std::string_view parameters, std::string_view) {
    if (failOpen) return false;
    if (files && !files->FileExists(file) && !files->DirectoryExists(file)) return false;
    // Example: "C:\App\app.exe" with "/s" is recorded as "C:\App\app.exe /s"; empty parameters add
    // no space. The directory is ignored.
    opened.push_back(std::string(file) + (parameters.empty() ? "" : " " + std::string(parameters)));
    return true;
}

std::string MemorySystem::FormatLongTime(const platform::LocalTime& t) {
    char buffer[16];
    // The hour is not padded: 9:05:07 gives "9:05:07".
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", t.hour, t.minute, t.second);
    return buffer;
}

std::string MemorySystem::FormatShortDate(const platform::LocalTime& t) {
    char buffer[16];
    // Day, month, year: 12 December 2026 gives "12.12.2026".
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", t.day, t.month, t.year);
    return buffer;
}

bool MemoryDesktop::WindowExists(std::uintptr_t handle) {
    return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == handle; });
}

void MemoryDesktop::AskToClose(std::uintptr_t handle) {
    closeRequests.push_back(handle);
    // The request is recorded even for an unknown handle; the window goes only while
    // windowsCloseWhenAsked is set.
    if (windowsCloseWhenAsked) std::erase_if(windows, [&](const auto& w) { return w.handle == handle; });
}

MemoryMachine::MemoryMachine() {
    // Runs after every member is built; linking the shell makes shortcut files land in this
    // machine's file system.
    files.AddDirectory(system.systemDir);
    files.AddDirectory(system.tempDir);
    shell.files = &files;
}

void MemoryMachine::AddProfile(std::string_view path, std::string_view utf8Text) {
    files.AddFile(path, ToAnsi(utf8Text));
}

std::unique_ptr<platform::Sha256> MemorySystem::StartSha256() { return std::make_unique<hash::Sha256>(); }

bool MemorySystem::VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    const std::string_view given(reinterpret_cast<const char*>(signature.data()), signature.size());
    // Compared byte for byte, so only the exact prefix followed by the whole content passes.
    return given == SignatureOf(text);
}

}  // namespace kl::test
