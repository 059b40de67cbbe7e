// Stand-in for one program of the product on the sample medium: a window of
// the program's own class and title (KL_WINDOW_CLASS, KL_WINDOW_TITLE) that
// shows the command line it was started with and closes on request, so that
// shortcuts, file types and the setup program's running-program check have a
// real program to meet.

#include <windows.h>

namespace {

constexpr wchar_t kWindowClass[] = L"" KL_WINDOW_CLASS;
constexpr wchar_t kWindowTitle[] = L"" KL_WINDOW_TITLE;

// Draws a word-wrapped paragraph at the top of area and moves area below it.
void DrawParagraph(HDC dc, const wchar_t* text, RECT& area) {
    RECT box = area;
    area.top += DrawTextW(dc, text, -1, &box, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX) + 8;
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    InflateRect(&area, -12, -12);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    DrawParagraph(dc, kWindowTitle, area);
    DrawParagraph(dc, L"Stand-in program of the sample medium, started with the command line:", area);
    DrawParagraph(dc, GetCommandLineW(), area);
    EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32517));      // IDI_WINLOGO
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowW(kWindowClass, kWindowTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 480, 240,
                                nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
