/*
 * Reads, writes, lists and deletes registry values and keys below three roots. Each public call
 * opens its key afresh, through OpenKey or RegCreateKeyExW, and holds it in a RegistryKey that
 * closes it when the call ends. Typed reads go through ReadValue and check the stored type; typed
 * writes go through WriteValue, which creates missing keys and throws the system's error. Reads
 * and deletes instead report failure as an empty result or false. Deleting a tree recurses deepest
 * first, because RegDeleteKeyW removes only a key that has no sub-keys.
 */
#include "platform/win32/Win32Registry.h"

#include <cstring>
#include <span>
#include <vector>

#include "platform/win32/SystemMessage.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

HKEY RootKey(platform::RegRoot root) {
    switch (root) {
        case platform::RegRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case platform::RegRoot::CurrentUser:
            return HKEY_CURRENT_USER;
        case platform::RegRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
    }
    // A root outside the three listed falls back to the current user.
    return HKEY_CURRENT_USER;
}

// Opens an existing key; an empty handle when it cannot.
RegistryKey OpenKey(HKEY parent, const std::wstring& path, REGSAM access) {
    RegistryKey key;
    // What a failed call leaves in the out-parameter is not to be closed.
    if (RegOpenKeyExW(parent, path.c_str(), 0, access, key.Receive()) != ERROR_SUCCESS) key.Release();
    // An empty handle tests false, which is how every caller tells a failed open.
    return key;
}

// The names of the direct sub-keys of `key`.
std::vector<std::wstring> SubKeyNames(HKEY key) {
    DWORD count = 0, longest = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS)
        return {};
    std::vector<std::wstring> names;
    // longest counts characters without the closing zero, hence the extra one.
    std::wstring buffer(longest + 1, L'\0');
    for (DWORD index = 0;;) {
        DWORD length = static_cast<DWORD>(buffer.size());
        const LONG result = RegEnumKeyExW(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        // This happens when a longer name appeared after the query. The buffer doubles, for
        // example from 11 to 22 characters, and the same index is tried again.
        if (result == ERROR_MORE_DATA) {
            buffer.assign(buffer.size() * 2, L'\0');
        } else if (result == ERROR_SUCCESS) {
            names.emplace_back(buffer.data(), length);
            ++index;
        } else {
            // The normal end of the list and any other error both stop here, with the names found
            // so far.
            return names;
        }
    }
}

// Deletes `path` below `parent` with every key below it, deepest first.
bool DeleteTree(HKEY parent, const std::wstring& path) {
    {
        const RegistryKey key = OpenKey(parent, path, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | DELETE);
        if (!key) return false;
        // A failure below is not checked here: a key that keeps a sub-key makes this key's own
        // RegDeleteKeyW fail.
        for (const std::wstring& child : SubKeyNames(key.Get())) DeleteTree(key.Get(), child);
    }
    // The block above has already closed the key, so it is no longer held open when it is deleted.
    return RegDeleteKeyW(parent, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(platform::RegRoot root, std::string_view key,
                                                     std::string_view name) {
    const std::optional<platform::RegValue> value = ReadValue(root, key, name);
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    // Data of an odd byte count loses its last byte here. For example, "ab" stored with its zero
    // is 6 bytes, which gives 3 characters; the trailing zero is then popped, leaving 2.
    std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), value->data.data(), text.size() * sizeof(wchar_t));
    // The stored data may or may not hold its terminating zeros.
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return Narrow(text);
}

void Win32Registry::WriteString(platform::RegRoot root, std::string_view key, std::string_view name,
                                std::string_view data) {
    const std::wstring text = Widen(data);
    // The size plus one keeps the closing zero in the stored data: "ab" is stored as 3 wide
    // characters, or 6 bytes.
    const auto bytes = std::as_bytes(std::span(text.c_str(), text.size() + 1));
    WriteValue(root, key, name, {REG_SZ, {bytes.begin(), bytes.end()}});
}

std::optional<std::uint32_t> Win32Registry::ReadDword(platform::RegRoot root, std::string_view key,
                                                      std::string_view name) {
    const std::optional<platform::RegValue> value = ReadValue(root, key, name);
    // A value typed REG_DWORD but holding other than 4 bytes is refused rather than read in part.
    if (!value || value->type != REG_DWORD || value->data.size() != sizeof(DWORD)) return std::nullopt;
    std::uint32_t data = 0;
    std::memcpy(&data, value->data.data(), sizeof data);
    return data;
}

void Win32Registry::WriteDword(platform::RegRoot root, std::string_view key, std::string_view name,
                               std::uint32_t data) {
    const auto bytes = std::as_bytes(std::span(&data, 1));
    WriteValue(root, key, name, {REG_DWORD, {bytes.begin(), bytes.end()}});
}

std::optional<platform::RegValue> Win32Registry::ReadValue(platform::RegRoot root, std::string_view key,
                                                           std::string_view name) {
    const RegistryKey opened = OpenKey(RootKey(root), Widen(key), KEY_QUERY_VALUE);
    if (!opened) return std::nullopt;
    const std::wstring valueName = Widen(name);
    platform::RegValue value;
    // 256 bytes is only a first guess. On ERROR_MORE_DATA, size holds the length needed, and the
    // loop asks again; it repeats if the value grows in between.
    value.data.resize(256);
    for (;;) {
        DWORD type = 0, size = static_cast<DWORD>(value.data.size());
        const LONG result = RegQueryValueExW(opened.Get(), valueName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(value.data.data()), &size);
        if (result == ERROR_MORE_DATA) {
            value.data.resize(size);
            continue;
        }
        if (result != ERROR_SUCCESS) return std::nullopt;
        value.type = type;
        // This shrinks the buffer to the bytes actually stored.
        value.data.resize(size);
        return value;
    }
}

void Win32Registry::WriteValue(platform::RegRoot root, std::string_view key, std::string_view name,
                               const platform::RegValue& value) {
    RegistryKey opened;
    // Any missing keys along the path are created; an existing key is simply opened.
    LONG result = RegCreateKeyExW(RootKey(root), Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                  nullptr, opened.Receive(), nullptr);
    if (result != ERROR_SUCCESS) {
        // Here the failed out-parameter is dropped without being closed.
        opened.Release();
        throw ErrorFromCode(static_cast<std::uint32_t>(result));
    }
    result = RegSetValueExW(opened.Get(), Widen(name).c_str(), 0, value.type,
                            reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size()));
    if (result != ERROR_SUCCESS) throw ErrorFromCode(static_cast<std::uint32_t>(result));
}

bool Win32Registry::DeleteValue(platform::RegRoot root, std::string_view key, std::string_view name) {
    const RegistryKey opened = OpenKey(RootKey(root), Widen(key), KEY_SET_VALUE);
    // The answer is false both when the key cannot be opened and when the value cannot be deleted.
    return opened && RegDeleteValueW(opened.Get(), Widen(name).c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> Win32Registry::SubKeyNames(platform::RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    const RegistryKey opened = OpenKey(RootKey(root), Widen(key), KEY_ENUMERATE_SUB_KEYS);
    if (!opened) return names;
    // A key's name is at most 255 characters.
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(std::size(name));
        const LONG status = RegEnumKeyExW(opened.Get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        // Any failure, not only the end of the list, ends the listing.
        if (status != ERROR_SUCCESS) break;
        names.push_back(Narrow(std::wstring_view(name, length)));
    }
    return names;
}

std::vector<std::string> Win32Registry::ValueNames(platform::RegRoot root, std::string_view key) {
    std::vector<std::string> names;
    const RegistryKey opened = OpenKey(RootKey(root), Widen(key), KEY_QUERY_VALUE);
    if (!opened) return names;
    DWORD count = 0, longest = 0;
    if (RegQueryInfoKeyW(opened.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    std::wstring name(longest + 1, L'\0');
    // The count is read once at the start, so values added during the loop are not listed.
    for (DWORD index = 0; index < count; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        if (RegEnumValueW(opened.Get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(Narrow(std::wstring_view(name.data(), length)));
    }
    return names;
}

bool Win32Registry::KeyExists(platform::RegRoot root, std::string_view key) {
    return static_cast<bool>(OpenKey(RootKey(root), Widen(key), KEY_QUERY_VALUE));
}

bool Win32Registry::DeleteKeyTree(platform::RegRoot root, std::string_view key) {
    std::wstring path = Widen(key);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return !path.empty() && DeleteTree(RootKey(root), path);
}

bool Win32Registry::DeleteEmptyKey(platform::RegRoot root, std::string_view key) {
    std::wstring path = Widen(key);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    if (path.empty()) return false;
    {
        const RegistryKey opened = OpenKey(RootKey(root), path, KEY_QUERY_VALUE);
        DWORD subKeys = 0, values = 0;
        if (!opened || RegQueryInfoKeyW(opened.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                        nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return false;
        // A key with any sub-key or any value is left in place.
        if (subKeys != 0 || values != 0) return false;
    }
    // A key that gains a value between the check and this call still gets deleted.
    return RegDeleteKeyW(RootKey(root), path.c_str()) == ERROR_SUCCESS;
}

}  // namespace kl::win32
