#include "windows/FormWindow.h"

#include "windows/AccessibleRole.h"
#include "windows/ControlWindow.h"
#include "windows/HighContrast.h"
#include "windows/MeasuredText.h"
#include "windows/WindowDpi.h"

#include <oleacc.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "platform/win32/WideText.h"

namespace kl::win32 {

using ui::Control;
using ui::ControlKind;
using ui::Property;

namespace {

constexpr int kFirstControlId = 100;

COLORREF ToColorRef(std::uint32_t color) { return static_cast<COLORREF>(color & 0xFFFFFF); }

bool IsPainted(ControlKind kind) { return kind == ControlKind::Panel || kind == ControlKind::Bevel; }

// On the button bar, a panel that is not white.
bool OnBar(const Control& c) { return c.Parent() && !c.Parent()->white; }

DWORD FormStyle(ui::FormStyle style) {
    switch (style) {
        case ui::FormStyle::Backdrop:
            return WS_POPUP | WS_CLIPCHILDREN;
        case ui::FormStyle::Dialog:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
        case ui::FormStyle::Tool:
            return WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    }
    return WS_POPUP;
}

}  // namespace

FormWindow::FormWindow(ui::Form& form, EventDispatcher& dispatcher, HWND owner) : form_(form), dispatcher_(dispatcher) {
    const std::wstring className = Widen(form.Name());
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        wc.lpszClassName = className.c_str();
        RegisterClassExW(&wc);
    }
    TakeColours();

    const DWORD style = FormStyle(form.Style());
    DWORD exStyle = form.stayOnTop ? WS_EX_TOPMOST : 0;
    if (form.Style() == ui::FormStyle::Dialog) exStyle |= WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    // The backdrop is laid out in the screen's own pixels.
    const bool scaled = form.Style() != ui::FormStyle::Backdrop;
    if (scaled) dpi_ = SystemDpi();
    const auto frame = [&] {
        RECT r{0, 0, Scaled(form.ClientWidth()), Scaled(form.ClientHeight())};
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    SIZE size = frame();
    const auto centre = [&](int screen, int length) { return scaled ? (screen - length) / 2 : 0; };
    hwnd_ =
        CreateWindowExW(exStyle, className.c_str(), Widen(form.Caption()).c_str(), style,
                        centre(GetSystemMetrics(SM_CXSCREEN), size.cx), centre(GetSystemMetrics(SM_CYSCREEN), size.cy),
                        size.cx, size.cy, owner, nullptr, GetModuleHandleW(nullptr), this);
    // Its monitor may have another DPI than the system.
    if (scaled && DpiOf(hwnd_) != dpi_) {
        dpi_ = DpiOf(hwnd_);
        size = frame();
        SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int id = kFirstControlId;
    for (Control* c : form.Controls()) {
        const int controlId = id++;
        if (IsPainted(c->Kind()))
            AttachPaintedView(*this, *c);
        else
            byId_[controlId] = c;
    }
    // A new window goes below its siblings: made in the order of their
    // ranks, the windows stand in that order without being moved.
    std::vector<int> order;
    for (const auto& [controlId, c] : byId_) order.push_back(controlId);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return Rank(a) < Rank(b); });
    for (int controlId : order) AttachControlWindow(*this, *byId_.at(controlId), controlId);
    form.Attach(this);
    if (form.Style() == ui::FormStyle::Dialog) {
        // The close box is the only border icon.
        HMENU menu = GetSystemMenu(hwnd_, FALSE);
        for (UINT item : {SC_MAXIMIZE, SC_MINIMIZE, SC_SIZE, SC_RESTORE}) DeleteMenu(menu, item, MF_BYCOMMAND);
    }
}

FormWindow::~FormWindow() {
    form_.Attach(nullptr);
    for (Control* c : form_.Controls()) c->Attach(nullptr);
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void FormWindow::TakeColours() {
    highContrast_ = HighContrastOn();
    background_ = GdiObject(CreateSolidBrush(BackgroundColour()));
    screenPixels_.clear();
}

COLORREF FormWindow::BackgroundColour() const {
    return highContrast_ ? GetSysColor(COLOR_WINDOW) : ToColorRef(form_.color);
}

COLORREF FormWindow::TextColour(const Control& c) const {
    if (!c.Enabled()) return GetSysColor(COLOR_GRAYTEXT);
    return GetSysColor(OnBar(c) ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
}

RECT FormWindow::ClientRectOf(const Control& c) const {
    int left = c.Bounds().left, top = c.Bounds().top;
    for (const Control* p = c.Parent(); p; p = p->Parent()) {
        left += p->Bounds().left;
        top += p->Bounds().top;
    }
    return {Scaled(left), Scaled(top), Scaled(left + c.Bounds().width), Scaled(top + c.Bounds().height)};
}

HFONT FormWindow::FontFor(const Control& c) {
    auto& font = fonts_[{c.font.height, c.font.bold}];
    if (!font.Get())
        font = GdiObject(CreateFontW(ScaleFontHeight(c.font.height, dpi_), 0, 0, 0, c.font.bold ? FW_BOLD : FW_NORMAL,
                                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, Widen(form_.fontName).c_str()));
    return static_cast<HFONT>(font.Get());
}

void FormWindow::AddControlWindow(int id, HWND child) { windows_[id] = child; }

// The order of the windows from the top, which is also the tab order: the
// controls the user works with as they stand, row by row and left to
// right; beneath them labels and pictures, so a label's box never paints
// over a list that shares its place, and among those a later one over an
// earlier one (a heading over the lower part of a tall instruction's box).
// Controls of different pages may share a place; their order in the form
// settles which stands first, so that a window made when its page first
// shows finds one place among those already made.
FormWindow::ZRank FormWindow::Rank(int id) const {
    const Control& c = *byId_.at(id);
    if (c.Kind() == ControlKind::Label || c.Kind() == ControlKind::Picture) return {1, -id, 0, 0};
    const RECT r = ClientRectOf(c);
    return {0, static_cast<int>(r.top), static_cast<int>(r.left), id};
}

void FormWindow::PlaceInZOrder(int id) {
    // Below the window of the highest rank above this one's.
    HWND above = HWND_TOP;
    std::optional<ZRank> aboveRank;
    for (const auto& [other, window] : windows_) {
        if (other == id || Rank(id) < Rank(other)) continue;
        if (!aboveRank || *aboveRank < Rank(other)) {
            above = window;
            aboveRank = Rank(other);
        }
    }
    SetWindowPos(windows_.at(id), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FormWindow::LoadRichEditLibrary() {
    if (richEdit_.Get()) return;
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
        richEdit_ = ModuleHandle(LoadLibraryW((std::wstring(folder, n) + L"\\riched20.dll").c_str()));
}

void FormWindow::UpdateChildren(const Control& panel) {
    for (Control* c : form_.Controls())
        for (const Control* p = c->Parent(); p; p = p->Parent())
            if (p == &panel && c->View()) c->View()->Changed(*c, Property::Visible);
}

// The window moved to a monitor of another DPI: it takes the place Windows
// proposes, and every control its place and a font made for that DPI.
void FormWindow::LayOutFor(UINT dpi, const RECT& proposed) {
    dpi_ = dpi;
    SetWindowPos(hwnd_, nullptr, proposed.left, proposed.top, proposed.right - proposed.left,
                 proposed.bottom - proposed.top, SWP_NOZORDER | SWP_NOACTIVATE);
    std::map<std::pair<int, bool>, GdiObject> old;
    old.swap(fonts_);
    for (const auto& [id, window] : windows_) {
        Control& c = *byId_.at(id);
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(c)), FALSE);
        c.View()->Changed(c, Property::Bounds);
    }
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormWindow::Invalidate(const Control& c) {
    const RECT r = ClientRectOf(c);
    InvalidateRect(hwnd_, &r, TRUE);
}

void FormWindow::Changed(ui::Form& form, ui::FormProperty what) {
    switch (what) {
        case ui::FormProperty::Caption:
            SetWindowTextW(hwnd_, Widen(form.Caption()).c_str());
            break;
        case ui::FormProperty::Visible:
            if (form.Visible()) {
                // The backdrop covers the screen beneath the windows in
                // front of it, and leaves them the activation.
                if (form.Style() == ui::FormStyle::Backdrop)
                    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
                else
                    ShowWindow(hwnd_, SW_SHOW);
                if (Control* focused = form.Focused(); focused && focused->View())
                    focused->View()->Changed(*focused, Property::Focus);
            } else {
                ShowWindow(hwnd_, SW_HIDE);
            }
            break;
        case ui::FormProperty::Repaint:
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            break;
    }
}

void FormWindow::Dispatch(const std::function<void()>& handler) { dispatcher_.Dispatch(handler, hwnd_); }

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HWND child = reinterpret_cast<HWND>(lParam);
            auto it = byId_.find(GetDlgCtrlID(child));
            const bool onBar = it != byId_.end() && OnBar(*it->second);
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            // A disabled control greys its text itself.
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(onBar ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(onBar ? GetSysColorBrush(COLOR_BTNFACE) : Background());
        }
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(hwnd_, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, Background());
            Paint(reinterpret_cast<HDC>(wParam));
            return TRUE;
        }
        case WM_CLOSE:
            Dispatch(form_.OnCloseRequest);
            return 0;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE:
            // A scheme of other colours, or high contrast turned on or off.
            // Pictures show the colour behind them where they are transparent.
            if (message == WM_SETTINGCHANGE && wParam != SPI_SETHIGHCONTRAST) break;
            TakeColours();
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            break;
        case WM_GETOBJECT:
            // A wizard is told as a dialog, which a screen reader reads out when it opens.
            if (form_.Style() != ui::FormStyle::Dialog) break;
            if (const LRESULT answer = AnswerWithRole(hwnd_, wParam, lParam, ROLE_SYSTEM_DIALOG)) return answer;
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && onActivate) Dispatch(onActivate);
            break;
        case kDpiChanged:
            if (form_.Style() == ui::FormStyle::Backdrop) break;
            LayOutFor(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// A control's notification, or Enter and Escape: the default and the
// cancel button, when they show and are enabled.
void FormWindow::Command(int id, int code, HWND child) {
    if (id == IDOK || id == IDCANCEL) {
        for (Control* c : form_.Controls())
            if ((id == IDOK ? c->isDefault : c->isCancel) && c->Showing() && c->Enabled())
                Dispatch([c] { c->UserClick(); });
        return;
    }
    auto it = byId_.find(id);
    if (it == byId_.end()) return;
    Control* c = it->second;
    switch (c->Kind()) {
        case ControlKind::Button:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            if (code == BN_CLICKED) Dispatch([c] { c->UserClick(); });
            break;
        case ControlKind::Edit:
            if (code == EN_CHANGE) {
                std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
                text.resize(
                    static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
                Dispatch([c, t = Narrow(text)] { c->UserText(t); });
            }
            break;
        case ControlKind::ComboBox:
        case ControlKind::DriveCombo:
        case ControlKind::ListBox:
        case ControlKind::DirectoryList: {
            const bool combo = c->Kind() == ControlKind::ComboBox || c->Kind() == ControlKind::DriveCombo;
            if (code != (combo ? CBN_SELCHANGE : LBN_SELCHANGE)) break;
            const int index = static_cast<int>(SendMessageW(child, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
            Dispatch([c, index] { c->UserSelect(index); });
            break;
        }
        default:
            break;
    }
}

// Panels that are not white (the button bar) and the bevel line.
void FormWindow::Paint(HDC dc) {
    for (const Control* c : form_.Controls()) {
        if (!IsPainted(c->Kind()) || !c->Showing()) continue;
        RECT r = ClientRectOf(*c);
        if (c->Kind() == ControlKind::Bevel) {
            DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
        } else if (!c->white) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        }
    }
}

void FormWindow::ForgetPicture(int id) { screenPixels_.erase(id); }

const std::vector<std::uint32_t>& FormWindow::ScreenPixels(int id, const Control& c, bool onBar) {
    auto [at, made] = screenPixels_.try_emplace(id);
    if (!made) return at->second;
    const platform::Bitmap& b = *c.Picture();
    std::vector<std::uint32_t>& bgra = at->second;
    bgra.resize(b.pixels.size());
    // A transparent picture leaves out the colour of its bottom-left pixel.
    const bool keyed = c.transparentPicture && b.height > 0 && b.width > 0;
    const std::uint32_t key = keyed ? b.At(0, b.height - 1) : 0;
    const std::uint32_t behind = onBar ? GetSysColor(COLOR_BTNFACE) : BackgroundColour();
    for (std::size_t i = 0; i < b.pixels.size(); ++i) {
        const std::uint32_t p = keyed && b.pixels[i] == key ? behind : b.pixels[i];  // 0x00BBGGRR
        bgra[i] = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
    }
    return bgra;
}

void FormWindow::DrawItem(const DRAWITEMSTRUCT& item) {
    auto it = byId_.find(static_cast<int>(item.CtlID));
    if (it == byId_.end()) return;
    const Control& c = *it->second;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool onBar = OnBar(c);
    FillRect(dc, &r, onBar ? GetSysColorBrush(COLOR_BTNFACE) : Background());
    if (c.Kind() == ControlKind::Picture) {
        // The backdrop's pictures are decoration, drawn on its own colour.
        if (!c.Picture() || (highContrast_ && form_.Style() == ui::FormStyle::Backdrop)) return;
        const platform::Bitmap& b = *c.Picture();
        const std::vector<std::uint32_t>& bgra = ScreenPixels(static_cast<int>(item.CtlID), c, onBar);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = b.width;
        info.bmiHeader.biHeight = -b.height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Scaled to the window's DPI, or to the box, smoothly.
        const SIZE size =
            c.stretchPicture ? SIZE{r.right - r.left, r.bottom - r.top} : SIZE{Scaled(b.width), Scaled(b.height)};
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, size.cx, size.cy, 0, 0, b.width, b.height, bgra.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    HGDIOBJ old = SelectObject(dc, FontFor(c));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TextColour(c));
    // A label without word wrap still breaks its lines where its text does;
    // with it, a long path breaks after a backslash rather than being cut.
    const std::wstring text = Widen(c.Caption());
    const std::vector<std::wstring> lines = ui::WrapText(text, c.wordWrap ? r.right - r.left : INT_MAX, DcMeasure(dc));
    const int lineHeight = LineHeight(dc);
    if (c.centreVertically) {
        const int offset = ((r.bottom - r.top) - lineHeight * static_cast<int>(lines.size())) / 2;
        if (offset > 0) r.top += offset;
    }
    DrawLines(dc, r.left, r.top, lines, lineHeight);
    SelectObject(dc, old);
}

}  // namespace kl::win32
