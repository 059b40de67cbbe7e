// The DPI a window is laid out for. Forms and dialogs are designed at 96
// DPI; under per-monitor awareness each window takes its monitor's DPI,
// else the system's.
#pragma once

#include <windows.h>

namespace kl::win32 {

inline constexpr UINT kDesignDpi = 96;
// WM_DPICHANGED, which Windows 8.1 on sends to a window moved to a monitor
// of another DPI; this program is built for older Windows too.
inline constexpr UINT kDpiChanged = 0x02E0;

// The system's DPI: the one every window has without per-monitor awareness.
UINT SystemDpi();
// The DPI of `window`'s monitor where Windows tells it (GetDpiForWindow,
// Windows 10 1607 on, found at run time), else the system's.
UINT DpiOf(HWND window);

// A length of the 96-DPI design at `dpi`.
inline int Scale(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDesignDpi)); }
// A font's height of the 96-DPI design at `dpi`, rounded towards zero: the
// text never grows past the box it was designed for, which rounds to the
// nearest pixel.
inline int ScaleFontHeight(int height, UINT dpi) {
    return height * static_cast<int>(dpi) / static_cast<int>(kDesignDpi);
}

}  // namespace kl::win32
