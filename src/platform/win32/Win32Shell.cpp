/*
 * Wraps the shell's services: special folders by two routes, reading and writing .lnk shortcuts
 * through the IShellLinkW COM object, and opening files with ShellExecuteW. The shortcut methods
 * and Open first call EnterCom, which starts COM for the thread once and keeps it in com_ for the
 * life of the shell; the folder lookups never enter COM. FolderFromShFolder loads SHFOLDER.DLL by
 * its full path under the system folder and keeps the module in shFolder_ for later calls. Text
 * crosses the Windows calls as wide strings through Widen and Narrow.
 */
#include "platform/win32/Win32Shell.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/win32/GrowingText.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

using ShGetFolderPathW = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);

// GetSystemDirectoryW answers fewer characters than the capacity when the path fit, and the size
// it needs when it did not. A count below the capacity therefore ends GrowUntilFits.
std::wstring SystemFolder() {
    return GrowUntilFits(
        MAX_PATH, [](wchar_t* buffer, std::uint32_t capacity) { return GetSystemDirectoryW(buffer, capacity); },
        [](std::uint32_t count, std::uint32_t capacity) { return count < capacity; });
}

}  // namespace

void Win32Shell::EnterCom() {
    if (!com_) com_.emplace();
}

std::optional<std::string> Win32Shell::FolderFromShFolder(int csidl) {
    // The full path keeps LoadLibraryW from searching other folders for the DLL. A failed load
    // leaves shFolder_ empty, so each later call tries to load it again.
    if (!shFolder_) shFolder_ = ModuleHandle(LoadLibraryW((SystemFolder() + L"\\SHFOLDER.DLL").c_str()));
    if (!shFolder_) return std::nullopt;
    // The result of GetProcAddress passes through the generic function pointer type void (*)()
    // before it takes the entry's own signature.
    const auto entry = reinterpret_cast<ShGetFolderPathW>(
        reinterpret_cast<void (*)()>(GetProcAddress(shFolder_.Get(), "SHGetFolderPathW")));
    if (!entry) return std::nullopt;
    // The call takes a buffer of MAX_PATH characters; it writes no more.
    std::wstring buffer(MAX_PATH, L'\0');
    // A failing call answers an empty text rather than no value. The caller can thus tell a
    // missing DLL or entry (nullopt) from a folder the call could not give (empty).
    if (FAILED(entry(nullptr, csidl, nullptr, 0, buffer.data()))) return std::string();
    // The call ends the path with a zero. wcsnlen finds it and never searches past the buffer.
    buffer.resize(wcsnlen(buffer.c_str(), MAX_PATH));
    return Narrow(buffer);
}

std::string Win32Shell::FolderFromItemList(int csidl) {
    CoTaskMemory itemList;
    // This route has no separate answer for "unavailable": each failure gives an empty text.
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, reinterpret_cast<LPITEMIDLIST*>(itemList.Receive()))))
        return {};
    // The call takes a buffer of MAX_PATH characters; it writes no more.
    std::wstring buffer(MAX_PATH, L'\0');
    if (!SHGetPathFromIDListW(static_cast<LPCITEMIDLIST>(itemList.Get()), buffer.data())) return {};
    buffer.resize(wcsnlen(buffer.c_str(), MAX_PATH));
    return Narrow(buffer);
}

namespace {

// A fresh in-process shell link object, or an empty pointer when COM cannot create one. The
// callers turn an empty pointer into failure.
ComPtr<IShellLinkW> NewShellLink() {
    ComPtr<IShellLinkW> shellLink;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(shellLink.Receive()))))
        return {};
    return shellLink;
}

// The same object's IPersistFile interface, through which a link is saved to a .lnk file or loaded
// from one.
ComPtr<IPersistFile> FileOf(IShellLinkW* shellLink) {
    ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Receive())))) return {};
    return file;
}

// One text field of a loaded link: `read` fills a buffer of the given
// capacity; the link keeps each field well below these sizes.
template <class Read>
std::optional<std::string> LinkText(int capacity, Read read) {
    std::wstring buffer(static_cast<std::size_t>(capacity), L'\0');
    if (FAILED(read(buffer.data(), capacity))) return std::nullopt;
    // The text is cut at the first zero, since each field is shorter than its buffer.
    buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
    return Narrow(buffer);
}

}  // namespace

// Each setter's failure ends the call with false before anything is saved. An empty description is
// left unset, while the target, arguments and folder are set even when empty.
bool Win32Shell::CreateShortcut(const platform::ShortcutTarget& link) {
    EnterCom();
    const ComPtr<IShellLinkW> shellLink = NewShellLink();
    if (!shellLink) return false;
    if (FAILED(shellLink.Get()->SetPath(Widen(link.target).c_str()))) return false;
    if (FAILED(shellLink.Get()->SetArguments(Widen(link.arguments).c_str()))) return false;
    if (FAILED(shellLink.Get()->SetWorkingDirectory(Widen(link.workingDir).c_str()))) return false;
    if (!link.description.empty() && FAILED(shellLink.Get()->SetDescription(Widen(link.description).c_str())))
        return false;
    const ComPtr<IPersistFile> file = FileOf(shellLink.Get());
    // With FALSE the saved file does not become the link object's current file; the object is
    // dropped right after anyway.
    return file && SUCCEEDED(file.Get()->Save(Widen(link.linkPath).c_str(), FALSE));
}

std::optional<platform::ShortcutTarget> Win32Shell::ReadShortcut(std::string_view linkPath) {
    EnterCom();
    const ComPtr<IShellLinkW> shellLink = NewShellLink();
    if (!shellLink) return std::nullopt;
    IShellLinkW* const link = shellLink.Get();
    const ComPtr<IPersistFile> file = FileOf(link);
    // STGM_READ opens the .lnk for reading only. A missing or unreadable link answers no value.
    if (!file || FAILED(file.Get()->Load(Widen(linkPath).c_str(), STGM_READ))) return std::nullopt;
    const auto target = LinkText(MAX_PATH, [&](wchar_t* buffer, int capacity) {
        // SLGP_RAWPATH gives the target as the link stores it, with environment variables left
        // unexpanded.
        return link->GetPath(buffer, capacity, nullptr, SLGP_RAWPATH);
    });
    const auto arguments =
        LinkText(INFOTIPSIZE, [&](wchar_t* buffer, int capacity) { return link->GetArguments(buffer, capacity); });
    const auto workingDir =
        LinkText(MAX_PATH, [&](wchar_t* buffer, int capacity) { return link->GetWorkingDirectory(buffer, capacity); });
    const auto description =
        LinkText(INFOTIPSIZE, [&](wchar_t* buffer, int capacity) { return link->GetDescription(buffer, capacity); });
    // One failing field fails the whole read, so a partly read shortcut never comes back.
    if (!target || !arguments || !workingDir || !description) return std::nullopt;
    // linkPath comes back exactly as the caller gave it.
    return platform::ShortcutTarget{std::string(linkPath), *target, *arguments, *workingDir, *description};
}

bool Win32Shell::Open(std::string_view file, std::string_view parameters, std::string_view directory) {
    EnterCom();
    const std::wstring fileName = Widen(file), arguments = Widen(parameters), folder = Widen(directory);
    // Empty parameters and an empty folder pass as null. A null verb asks for the file's default
    // action.
    const HINSTANCE result =
        ShellExecuteW(nullptr, nullptr, fileName.c_str(), arguments.empty() ? nullptr : arguments.c_str(),
                      folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    // ShellExecute answers a number above 32 on success.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace kl::win32
