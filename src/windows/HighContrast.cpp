/*
 * Reads the high-contrast flag from the system. When the query fails or the system reports the
 * setting unavailable, the Flags string under the user's accessibility key is read instead.
 */
#include "windows/HighContrast.h"

#include <windows.h>

#include <cwchar>

#include "platform/win32/Win32Handles.h"

namespace kl::win32 {

bool HighContrastOn() {
    HIGHCONTRASTW told{};
    told.cbSize = sizeof told;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof told, &told, 0) && (told.dwFlags & HCF_AVAILABLE))
        return (told.dwFlags & HCF_HIGHCONTRASTON) != 0;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Accessibility\\HighContrast", 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS)
        return false;
    const RegistryKey key(opened);
    // The flags as a decimal number, in a string.
    wchar_t flags[16] = {};
    // One character is held back, so the string stays terminated even when the stored value fills
    // the buffer without a null.
    DWORD type = 0, size = sizeof flags - sizeof flags[0];
    if (RegQueryValueExW(key.Get(), L"Flags", nullptr, &type, reinterpret_cast<BYTE*>(flags), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    // Text that is no number parses as 0, so it reads as off.
    return (std::wcstoul(flags, nullptr, 10) & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace kl::win32
