/*
 * Turns an error code into a SystemError that carries the system's text for it: LastError reads
 * the thread's last error, and ErrorFromCode pairs the code with SystemMessage, which gets a
 * buffer that FormatMessageW allocates.
 */
#include "platform/win32/SystemMessage.h"

#include "platform/win32/Win32Handles.h"
#include "platform/win32/WideText.h"

namespace kl::win32 {

std::string SystemMessage(std::uint32_t code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Frees the allocated buffer on every return, including the one for a length of zero.
    const LocalMemory owner(text);
    if (length == 0) return "Error " + std::to_string(code);
    std::wstring_view message(text, length);
    // Trims the closing line break and spaces, so "text.\r\n" becomes "text.".
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.remove_suffix(1);
    return Narrow(message);
}

platform::SystemError ErrorFromCode(std::uint32_t code) { return platform::SystemError(code, SystemMessage(code)); }

platform::SystemError LastError() { return ErrorFromCode(GetLastError()); }

}  // namespace kl::win32
