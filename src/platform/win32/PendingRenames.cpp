/*
 * Edits the machine's list of operations pending until restart. CancelPendingRenames reads the
 * registry value in two queries, one for its size and one for its bytes. ParsePendingRenames
 * splits the value into source and destination pairs through NextString. The pairs whose source
 * NamesPath matches are dropped, and FormatPendingRenames rebuilds the text that is written back;
 * the value is deleted instead when no pair is left.
 */
#include "platform/win32/PendingRenames.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

constexpr const wchar_t* kSessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kValueName = L"PendingFileRenameOperations";
constexpr std::wstring_view kNtPrefix = L"\\??\\";

// The next NUL-ended string of `value` from `at`, and `at` moved past it.
std::wstring_view NextString(std::wstring_view value, std::size_t& at) {
    // find gives npos when no NUL follows, and min turns that into the size, so the last string
    // runs to the end: for "a\0b" from at 2, end is 3, the text is "b" and at becomes 4, past the
    // size.
    const std::size_t end = std::min(value.find(L'\0', at), value.size());
    const std::wstring_view text = value.substr(at, end - at);
    at = end + 1;
    return text;
}

}  // namespace

std::vector<PendingRename> ParsePendingRenames(std::wstring_view value) {
    std::vector<PendingRename> renames;
    std::size_t at = 0;
    // An empty string where a source would start is the NUL that closes the list, so parsing stops
    // there even when bytes follow it.
    while (at < value.size() && value[at] != L'\0') {
        PendingRename rename;
        rename.source = NextString(value, at);
        // With nothing left after the source, the destination stays empty.
        if (at < value.size()) rename.destination = NextString(value, at);
        renames.push_back(std::move(rename));
    }
    return renames;
}

std::wstring FormatPendingRenames(const std::vector<PendingRename>& renames) {
    std::wstring value;
    for (const PendingRename& rename : renames) {
        value += rename.source;
        value += L'\0';
        value += rename.destination;
        value += L'\0';
    }
    // The extra NUL closes the list: one pair "a" with an empty destination gives "a\0\0\0".
    value += L'\0';
    return value;
}

bool NamesPath(std::wstring_view stored, std::wstring_view path) {
    if (stored.starts_with(kNtPrefix)) stored.remove_prefix(kNtPrefix.size());
    return lstrcmpiW(std::wstring(stored).c_str(), std::wstring(path).c_str()) == 0;
}

bool CancelPendingRenames(std::wstring_view path) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &opened) !=
        ERROR_SUCCESS)
        return false;
    const RegistryKey key(opened);
    DWORD type = 0, bytes = 0;
    // With no buffer, the query reports only the value's size in bytes.
    if (RegQueryValueExW(key.Get(), kValueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return false;
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegQueryValueExW(key.Get(), kValueName, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
        ERROR_SUCCESS)
        return false;
    // The second query reports the bytes it wrote, and the text is cut to that count.
    value.resize(bytes / sizeof(wchar_t));

    std::vector<PendingRename> renames = ParsePendingRenames(value);
    // remove_if keeps the other pairs in order at the front; if it returns the end, no pair named
    // the path and the value is left as it was.
    const auto kept = std::remove_if(renames.begin(), renames.end(),
                                     [&](const PendingRename& rename) { return NamesPath(rename.source, path); });
    if (kept == renames.end()) return false;
    renames.erase(kept, renames.end());
    // An empty list removes the value rather than writing one that holds only the closing NUL.
    if (renames.empty()) return RegDeleteValueW(key.Get(), kValueName) == ERROR_SUCCESS;
    const std::wstring rest = FormatPendingRenames(renames);
    return RegSetValueExW(key.Get(), kValueName, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(rest.data()),
                          static_cast<DWORD>(rest.size() * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace kl::win32
