#include "windows/MessageDialog.h"

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

#include "windows/AccessibleRole.h"
#include "windows/DialogKeys.h"
#include "windows/MeasuredText.h"
#include "windows/WindowDpi.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/WideText.h"
#include "ui/AccessKeys.h"
#include "ui/TextWrap.h"

namespace kl::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KlMessageDialog";
constexpr int kFirstButtonId = 1000;

// The dialog's lengths, designed at 96 DPI, at the DPI of its window.
struct Lengths {
    explicit Lengths(UINT dpi)
        : buttonWidth(Scale(75, dpi)),
          buttonHeight(Scale(23, dpi)),
          margin(Scale(12, dpi)),
          gap(Scale(6, dpi)),
          buttonTextMargin(Scale(10, dpi)),
          textWidth(Scale(420, dpi)) {}
    int buttonWidth, buttonHeight, margin, gap;
    // Between a button's text and its sides: the frame, the focus rectangle
    // and some air.
    int buttonTextMargin;
    int textWidth;
};

const wchar_t* IconOf(platform::DialogType type) {
    switch (type) {
        case platform::DialogType::Warning:
            return IDI_WARNING;
        case platform::DialogType::Error:
            return IDI_ERROR;
        case platform::DialogType::Information:
            return IDI_INFORMATION;
        case platform::DialogType::Confirmation:
            return IDI_QUESTION;
    }
    return IDI_ERROR;
}

// One showing of the dialog; lives on the stack of ShowMessage.
struct DialogState {
    explicit DialogState(UINT dpi) : lengths(dpi) {}
    Lengths lengths;
    std::vector<platform::DialogButton> buttons;
    int result = 0;
    bool done = false;
    int cancelResult = 0;  // Escape and the close box
    // The message as measured and wrapped with the font it is drawn with.
    HFONT font = nullptr;
    std::vector<std::wstring> lines;
    int lineHeight = 0;
    // Each button as wide as the stock button, or as its text needs.
    std::vector<int> buttonWidths;
};

// The message's lines, drawn with the font and the breaks they were
// measured with, so that no letter falls outside the box.
void DrawMessage(const DialogState& state, const DRAWITEMSTRUCT& item) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ old = SelectObject(item.hDC, state.font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_WINDOWTEXT));
    DrawLines(item.hDC, item.rcItem.left, item.rcItem.top, state.lines, state.lineHeight);
    SelectObject(item.hDC, old);
}

// The dialog's state is attached once its window is made: its lengths
// follow the DPI of the window.
LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (!state) break;
            if (id >= kFirstButtonId && id < kFirstButtonId + static_cast<int>(state->buttons.size())) {
                state->result = state->buttons[static_cast<std::size_t>(id - kFirstButtonId)].result;
                state->done = true;
            } else if (id == IDCANCEL && state->cancelResult) {
                state->result = state->cancelResult;
                state->done = true;
            } else if (id == IDOK) {
                state->result = state->buttons.front().result;
                state->done = true;
            }
            return 0;
        }
        case WM_CLOSE:
            if (state && state->cancelResult) {
                state->result = state->cancelResult;
                state->done = true;
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case WM_GETOBJECT:
            if (const LRESULT answer = AnswerWithRole(hwnd, wParam, lParam, ROLE_SYSTEM_DIALOG)) return answer;
            break;
        case WM_DRAWITEM:
            if (!state) break;
            DrawMessage(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &wc)) return;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

BOOL CALLBACK DisableOthers(HWND hwnd, LPARAM list) {
    if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        EnableWindow(hwnd, FALSE);
    }
    return TRUE;
}

// Wraps the message for the label's box with the dialog's font: the lines
// and their height go to `state`; returns the width of the widest line.
int WrapMessage(HWND label, const std::wstring& message, DialogState& state) {
    const FontDc dc(label, state.font);
    const DcMeasure measure(dc.Get());
    state.lines = ui::WrapText(message, state.lengths.textWidth, measure);
    int width = 0;
    for (const std::wstring& line : state.lines) width = std::max(width, measure.Width(line));
    state.lineHeight = LineHeight(dc.Get());
    return width;
}

// Measures the buttons' captions with the dialog's font, on the label's
// device context: the widths go to `state`; returns the width of the row.
int MeasureButtons(HWND label, DialogState& state) {
    const FontDc dc(label, state.font);
    const DcMeasure measure(dc.Get());
    int row = 0;
    for (const platform::DialogButton& button : state.buttons) {
        const int text = measure.Width(Widen(ui::WithoutAccessMark(button.caption)));
        const Lengths& lengths = state.lengths;
        state.buttonWidths.push_back(std::max(lengths.buttonWidth, text + 2 * lengths.buttonTextMargin));
        row += state.buttonWidths.back() + (row ? lengths.gap : 0);
    }
    return row;
}

// The dialog's buttons in a row from `x` at height `y`, the first the
// default; returns the first.
HWND AddButtons(HWND dialog, const DialogState& state, int x, int y) {
    HWND first = nullptr;
    for (std::size_t i = 0; i < state.buttons.size(); x += state.buttonWidths[i] + state.lengths.gap, ++i) {
        HWND button =
            CreateWindowExW(0, L"BUTTON", Widen(state.buttons[i].caption).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x, y,
                            state.buttonWidths[i], state.lengths.buttonHeight, dialog,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + static_cast<int>(i))),
                            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
        GiveAccessibleRole(button, ROLE_SYSTEM_PUSHBUTTON);
        if (!first) first = button;
    }
    return first;
}

// Shows the dialog and answers its messages until a button is pressed;
// every other window of the program waits until then.
void RunModal(HWND dialog, HWND first, const DialogState& state) {
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableOthers, reinterpret_cast<LPARAM>(&disabled));
    EnableWindow(dialog, TRUE);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    SetFocus(first);
    MSG msg;
    while (!state.done) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends too
            break;
        }
        DispatchToDialog(dialog, msg);
    }
    for (HWND hwnd : disabled) EnableWindow(hwnd, TRUE);
}

}  // namespace

int Win32Dialogs::ShowMessage(platform::DialogType type, std::string_view title, std::string_view text,
                              std::span<const platform::DialogButton> buttons) {
    RegisterOnce();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
    HWND owner = GetActiveWindow();
    // A window that is disabled loses the focus: it goes back where it was.
    HWND focus = GetFocus();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HWND dialog = CreateWindowExW(exStyle, kClassName, Widen(title).c_str(), style, 0, 0, 0, 0, owner, nullptr,
                                  instance, nullptr);
    const UINT dpi = DpiOf(dialog);
    DialogState state(dpi);
    SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    state.buttons.assign(buttons.begin(), buttons.end());
    if (state.buttons.empty()) state.buttons.push_back({"OK", platform::mrOk});
    for (const auto& b : state.buttons)
        if (b.result == platform::mrCancel || b.result == platform::mrNo || state.buttons.size() == 1)
            state.cancelResult = b.result;

    // The system's message font, made for the dialog's DPI.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    GdiObject fontObject(CreateFontIndirectW(&metrics.lfMessageFont));
    HFONT font = static_cast<HFONT>(fontObject.Get());

    // The label holds the whole text (for anyone reading the window); the
    // dialog draws it.
    std::wstring message = Widen(text);
    std::replace(message.begin(), message.end(), L'\t', L' ');
    HWND label = CreateWindowExW(0, L"STATIC", message.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0,
                                 dialog, nullptr, instance, nullptr);
    GiveAccessibleRole(label, ROLE_SYSTEM_STATICTEXT);

    // Measured on the label's own device context with the font it is drawn
    // with; then the window is sized around text, icon and buttons.
    state.font = font;
    const int textWidth = WrapMessage(label, message, state);
    const int textHeight = state.lineHeight * static_cast<int>(state.lines.size());

    const Lengths& lengths = state.lengths;
    const int margin = lengths.margin;
    const int iconSize = MulDiv(GetSystemMetrics(SM_CXICON), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    const int buttonsWidth = MeasureButtons(label, state);
    const int bodyHeight = std::max(textHeight, iconSize);
    const int clientWidth = std::max(margin * 3 + iconSize + textWidth, buttonsWidth + 2 * margin);
    const int clientHeight = margin + bodyHeight + margin + lengths.buttonHeight + margin;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w,
                 h, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(label, nullptr, margin * 2 + iconSize, margin + (bodyHeight - textHeight) / 2, textWidth, textHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    HWND icon = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin, iconSize,
                                iconSize, dialog, nullptr, instance, nullptr);
    GiveAccessibleRole(icon, ROLE_SYSTEM_GRAPHIC);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IconOf(type))), 0);
    HWND first =
        AddButtons(dialog, state, (clientWidth - buttonsWidth) / 2, clientHeight - margin - lengths.buttonHeight);

    RunModal(dialog, first, state);
    DestroyWindow(dialog);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (focus && IsWindow(focus) && IsWindowVisible(focus) && IsWindowEnabled(focus)) SetFocus(focus);
    return state.done ? state.result : state.cancelResult;
}

}  // namespace kl::win32
