// The smallest Win32 window program: the yardstick the start-up time of
// setup.exe is compared with. Shows one window until it is closed. Built
// with KL_TEXT_LINE it also shows one line of text in the wizard's font,
// made before the window shows as the wizard's are: the yardstick with the
// system's font machinery started.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"KlMinimalWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"KlMinimalWindow", L"Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 494, 348, nullptr, nullptr, instance, nullptr);
#ifdef KL_TEXT_LINE
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    HWND line = CreateWindowExW(
        0, L"STATIC", L"\x0414\x043e\x0431\x0440\x043e \x043f\x043e\x0436\x0430\x043b\x043e\x0432\x0430\x0442\x044c!",
        WS_CHILD | WS_VISIBLE, 10, 10, 300, 20, window, nullptr, instance, nullptr);
    SendMessageW(line, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SIZE size{};
    HDC dc = GetDC(line);
    SelectObject(dc, font);
    GetTextExtentPoint32W(dc, L"Koralink", 8, &size);
    ReleaseDC(line, dc);
#endif
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
