#include "platform/win32/Win32Profiles.h"

#include <windows.h>

#include "platform/win32/GrowingText.h"
#include "platform/win32/WideText.h"

namespace kl::win32 {
namespace {

constexpr std::uint32_t kFirstCapacity = 256;
// The name under which the private-profile functions reach win.ini, the
// file the profile functions read.
constexpr const wchar_t* kWinIni = L"win.ini";

// GetPrivateProfileString and GetProfileString answer capacity - 1 when the
// value was cut to fit.
bool StringFits(std::uint32_t count, std::uint32_t capacity) { return count + 1 < capacity; }

}  // namespace

std::string Win32Profiles::ReadString(std::string_view path, std::string_view section, std::string_view key,
                                      std::string_view fallback) {
    const std::wstring file = Widen(path), sectionName = Widen(section), keyName = Widen(key),
                       fallbackText = Widen(fallback);
    return Narrow(GrowUntilFits(
        kFirstCapacity,
        [&](wchar_t* buffer, std::uint32_t capacity) {
            return GetPrivateProfileStringW(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(), buffer,
                                            capacity, file.c_str());
        },
        StringFits));
}

std::vector<platform::ProfileEntry> Win32Profiles::ReadSection(std::string_view path, std::string_view section) {
    const std::wstring file = Widen(path), sectionName = Widen(section);
    // The section comes back as "key=value" texts, each closed by a zero,
    // the whole closed by a second zero; capacity - 2 when it was cut.
    const std::wstring block = GrowUntilFits(
        kFirstCapacity,
        [&](wchar_t* buffer, std::uint32_t capacity) {
            return GetPrivateProfileSectionW(sectionName.c_str(), buffer, capacity, file.c_str());
        },
        [](std::uint32_t count, std::uint32_t capacity) { return count + 2 < capacity; });
    std::vector<platform::ProfileEntry> entries;
    for (std::wstring_view rest = block; !rest.empty();) {
        const auto end = rest.find(L'\0');
        const std::wstring_view line = rest.substr(0, end);
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        const auto equals = line.find(L'=');
        if (equals == std::wstring_view::npos)
            entries.push_back({Narrow(line), {}});
        else
            entries.push_back({Narrow(line.substr(0, equals)), Narrow(line.substr(equals + 1))});
    }
    return entries;
}

std::string Win32Profiles::ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) {
    const std::wstring sectionName = Widen(section), keyName = Widen(key), fallbackText = Widen(fallback);
    return Narrow(GrowUntilFits(
        kFirstCapacity,
        [&](wchar_t* buffer, std::uint32_t capacity) {
            return GetProfileStringW(sectionName.c_str(), keyName.c_str(), fallbackText.c_str(), buffer, capacity);
        },
        StringFits));
}

std::uint32_t Win32Profiles::WriteWinIni(std::string_view section, std::string_view key, std::string_view value) {
    if (WriteProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str())) return 0;
    // A failure must not read as success even when the system left no code.
    const DWORD error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

std::uint32_t Win32Profiles::DeleteWinIni(std::string_view section, std::string_view key) {
    if (WriteProfileStringW(Widen(section).c_str(), Widen(key).c_str(), nullptr)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

std::uint32_t Win32Profiles::DeleteEmptyWinIniSection(std::string_view section) {
    const std::wstring sectionName = Widen(section);
    // Without a key name the system lists the section's keys; a few
    // characters tell whether there is any.
    wchar_t keys[4] = {};
    if (GetProfileStringW(sectionName.c_str(), nullptr, L"", keys, 4) != 0) return 0;
    if (WriteProfileStringW(sectionName.c_str(), nullptr, nullptr)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

std::optional<std::vector<platform::ProfileEntry>> Win32Profiles::ReadWinIniSection(std::string_view section) {
    // The names of win.ini's sections, empty ones included, each closed by
    // a zero, the whole closed by a second zero; capacity - 2 when cut.
    const std::wstring names = GrowUntilFits(
        kFirstCapacity,
        [](wchar_t* buffer, std::uint32_t capacity) {
            return GetPrivateProfileSectionNamesW(buffer, capacity, kWinIni);
        },
        [](std::uint32_t count, std::uint32_t capacity) { return count + 2 < capacity; });
    const std::wstring wanted = Widen(section);
    for (std::wstring_view rest = names; !rest.empty();) {
        const auto end = rest.find(L'\0');
        const std::wstring_view name = rest.substr(0, end);
        rest = end == std::wstring_view::npos ? std::wstring_view() : rest.substr(end + 1);
        if (CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, name.data(), static_cast<int>(name.size()), wanted.data(),
                           static_cast<int>(wanted.size())) == CSTR_EQUAL)
            return ReadSection(Narrow(kWinIni), section);
    }
    return std::nullopt;
}

std::uint32_t Win32Profiles::DeleteWinIniSection(std::string_view section) {
    if (WriteProfileStringW(Widen(section).c_str(), nullptr, nullptr)) return 0;
    const DWORD error = GetLastError();
    return error ? error : ERROR_WRITE_FAULT;
}

}  // namespace kl::win32
