/*
 * Answers questions about the program and the machine through Win32: the program's own path, the
 * system, temporary and printer-driver folders, the local clock and its formatting by the user's
 * locale, the screen's size and density, and detached-signature checks passed on to
 * SignatureHolds. Folder paths come through GrowUntilFits, which retries with a larger buffer
 * until the call's answer shows that the path fit. All text leaves as narrow strings through
 * Narrow or AnsiToUtf8. The class keeps no state, so each call stands alone.
 */
#include "platform/win32/Win32System.h"

#include <windows.h>
#include <winspool.h>

#include <vector>

#include "platform/win32/GrowingText.h"
#include "platform/win32/Win32Signature.h"
#include "platform/win32/WideText.h"

namespace kl::win32 {
namespace {

// The spooler's first buffer, in bytes. A larger need is learned from the call's answer.
constexpr DWORD kSpoolerFirstBuffer = 256;

// Only the date and time fields are set; wDayOfWeek and wMilliseconds stay zero.
SYSTEMTIME ToSystemTime(const platform::LocalTime& time) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(time.year);
    st.wMonth = static_cast<WORD>(time.month);
    st.wDay = static_cast<WORD>(time.day);
    st.wHour = static_cast<WORD>(time.hour);
    st.wMinute = static_cast<WORD>(time.minute);
    st.wSecond = static_cast<WORD>(time.second);
    return st;
}

// GetTimeFormatW and GetDateFormatW answer the size they need (terminating
// zero included) when asked with no buffer, then the size they wrote.
template <class Format>
std::string Formatted(Format format) {
    // Example: a time that formats as 12 characters answers 13 here, then writes 13, and the
    // resize to 12 drops the terminating zero.
    const int size = format(nullptr, 0);
    if (size <= 0) return {};
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    const int written = format(text.data(), size);
    if (written <= 0) return {};
    text.resize(static_cast<std::size_t>(written - 1));
    return Narrow(text);
}

}  // namespace

std::string Win32System::ProgramPath() {
    // GetModuleFileNameW answers the capacity itself when the path was cut.
    return Narrow(GrowUntilFits(
        MAX_PATH, [](wchar_t* buffer, std::uint32_t capacity) { return GetModuleFileNameW(nullptr, buffer, capacity); },
        [](std::uint32_t count, std::uint32_t capacity) { return count < capacity; }));
}

std::string Win32System::SystemDirectory() {
    return Narrow(GrowUntilFits(
        MAX_PATH, [](wchar_t* buffer, std::uint32_t capacity) { return GetSystemDirectoryW(buffer, capacity); },
        [](std::uint32_t count, std::uint32_t capacity) { return count < capacity; }));
}

std::string Win32System::TempFolder() {
    // GetTempPathW takes the capacity first and the buffer second, unlike the other calls.
    // MAX_PATH + 1 is the largest path it answers.
    std::wstring folder = GrowUntilFits(
        MAX_PATH + 1, [](wchar_t* buffer, std::uint32_t capacity) { return GetTempPathW(capacity, buffer); },
        [](std::uint32_t count, std::uint32_t capacity) { return count < capacity; });
    while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
    return Narrow(folder);
}

platform::SpoolerAnswer Win32System::PrinterDriverDirectory() {
    std::vector<BYTE> buffer(kSpoolerFirstBuffer);
    for (;;) {
        DWORD needed = 0;
        // On a buffer that is too small, the call fails with ERROR_INSUFFICIENT_BUFFER and puts
        // the size it needs in `needed`. The loop then grows the buffer to exactly that size and
        // asks again.
        if (GetPrinterDriverDirectoryA(nullptr, nullptr, 1, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       &needed)) {
            const auto* text = reinterpret_cast<const char*>(buffer.data());
            // The path ends at its zero, or at the buffer's end if it has none. It arrives in the
            // ANSI code page and leaves as UTF-8.
            return {true, AnsiToUtf8(std::string_view(text, strnlen(text, buffer.size()))), 0};
        }
        const DWORD error = GetLastError();
        // Any other error, or a need the buffer already meets, ends the loop with the error code
        // instead of retrying the same size forever.
        if (error != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return {false, {}, error};
        buffer.resize(needed);
    }
}

platform::LocalTime Win32System::Now() {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::string Win32System::FormatLongTime(const platform::LocalTime& time) {
    const SYSTEMTIME st = ToSystemTime(time);
    return Formatted(
        [&](wchar_t* buffer, int size) { return GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, size); });
}

std::string Win32System::FormatShortDate(const platform::LocalTime& time) {
    const SYSTEMTIME st = ToSystemTime(time);
    return Formatted([&](wchar_t* buffer, int size) {
        return GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, size);
    });
}

int Win32System::ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int Win32System::ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

int Win32System::ScreenDpi() {
    // GetDC(nullptr) gives the whole screen's device context, which is released right after the
    // one question.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A failed answer falls back to 96, the density at 100% scaling.
    return dpi > 0 ? dpi : 96;
}

bool Win32System::VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) {
    return SignatureHolds(content, signature);
}

}  // namespace kl::win32
