#include "windows/ControlWindow.h"

#include <commctrl.h>
#include <oleacc.h>
#include <richedit.h>

#include "windows/AccessibleRole.h"
#include "windows/FormWindow.h"
#include "platform/win32/WideText.h"

namespace kl::win32 {

using ui::Control;
using ui::ControlKind;
using ui::Property;

namespace {

// The window class and styles that stand for a kind of control, and the
// role a screen reader is told.
struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    LONG role;
};

WindowKind KindOf(const Control& c) {
    switch (c.Kind()) {
        case ControlKind::Label:
            return {L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, ROLE_SYSTEM_STATICTEXT};
        case ControlKind::Picture:
            return {L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0, ROLE_SYSTEM_GRAPHIC};
        case ControlKind::Button:
            return {L"BUTTON", DWORD(c.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0,
                    ROLE_SYSTEM_PUSHBUTTON};
        case ControlKind::CheckBox:
            return {L"BUTTON", DWORD(BS_CHECKBOX) | (c.tabStop ? WS_TABSTOP : 0), 0, ROLE_SYSTEM_CHECKBUTTON};
        case ControlKind::RadioButton:
            return {L"BUTTON", BS_RADIOBUTTON | WS_TABSTOP, 0, ROLE_SYSTEM_RADIOBUTTON};
        case ControlKind::ComboBox:
        case ControlKind::DriveCombo:
            return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, ROLE_SYSTEM_COMBOBOX};
        case ControlKind::ListBox:
        case ControlKind::DirectoryList:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                    ROLE_SYSTEM_LIST};
        case ControlKind::Edit:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, ROLE_SYSTEM_TEXT};
        case ControlKind::RichEdit:
            return {RICHEDIT_CLASSW, ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE, ROLE_SYSTEM_TEXT};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, 0, 0, ROLE_SYSTEM_PROGRESSBAR};
        case ControlKind::Panel:
        case ControlKind::Bevel:
            break;
    }
    return {L"STATIC", 0, 0, ROLE_SYSTEM_STATICTEXT};
}

// The text a control's window holds: a button's caption with its access
// key marked.
std::wstring WindowText(const Control& c) { return Widen(c.TakesAccessKey() ? c.MarkedCaption() : c.Caption()); }

// A read-only rich-text box leaves Tab, Enter and Escape to the form: the
// library asks for every key, and a read-only box does nothing with them, so
// the focus could not leave it. Tabbing into it does not select the whole
// text either, which would scroll the licence to its end.
LRESULT CALLBACK ReadOnlyTextProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_GETDLGCODE)
        return result & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_HASSETSEL);
    return result;
}

// A child window mirroring one control, made when the control first shows:
// each window costs round trips to the window system, and the wizard holds
// the controls of every page while its first page shows only a few of them.
// The rich-text library is loaded with the first rich-text window.
class ControlWindow : public ui::ControlView {
public:
    ControlWindow(FormWindow& form, int id) : form_(form), id_(id) {}
    ~ControlWindow() override {
        if (IsWindow(hwnd_)) {
            if (ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(hwnd_, kControlNameProp))))
                GlobalDeleteAtom(atom);
            DestroyWindow(hwnd_);
        }
    }

    // Makes the window from the control's current state.
    void Create(const Control& c) {
        if (hwnd_ || !c.Showing()) return;
        const WindowKind kind = KindOf(c);
        if (c.Kind() == ControlKind::RichEdit) form_.LoadRichEditLibrary();
        const RECT cr = form_.ClientRectOf(c);
        const DWORD style =
            WS_CHILD | WS_CLIPSIBLINGS | kind.style | (c.Showing() ? WS_VISIBLE : 0) | (c.Enabled() ? 0 : WS_DISABLED);
        hwnd_ = CreateWindowExW(kind.exStyle, kind.className, WindowText(c).c_str(), style, cr.left, cr.top,
                                cr.right - cr.left, Height(c, cr), form_.Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)), GetModuleHandleW(nullptr), nullptr);
        SetPropW(hwnd_, kControlNameProp,
                 reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(Widen(c.Name()).c_str()))));
        SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.FontFor(c)), FALSE);
        GiveAccessibleRole(hwnd_, kind.role);
        form_.AddControlWindow(id_, hwnd_);
        // What the window was not made with: each call to the window system
        // costs a round trip under Wine.
        switch (c.Kind()) {
            case ControlKind::RichEdit:
                SetWindowSubclass(hwnd_, ReadOnlyTextProcedure, 0, 0);
                Changed(c, Property::Caption);
                break;
            case ControlKind::CheckBox:
            case ControlKind::RadioButton:
                Changed(c, Property::Checked);
                break;
            case ControlKind::ComboBox:
            case ControlKind::DriveCombo:
            case ControlKind::ListBox:
            case ControlKind::DirectoryList:
                Changed(c, Property::Items);
                break;
            case ControlKind::ProgressBar:
                Changed(c, Property::Progress);
                break;
            default:
                break;
        }
    }

    void Changed(const Control& c, Property what) override {
        if (!hwnd_) {
            // The state of a control without a window is read when it is made.
            if (what == Property::Visible) {
                Create(c);
                if (hwnd_) form_.PlaceInZOrder(id_);
            }
            if (what == Property::Picture) form_.ForgetPicture(id_);
            return;
        }
        switch (what) {
            case Property::Caption:
                if (c.Kind() == ControlKind::RichEdit && c.Caption().starts_with("{\\rtf")) {
                    // Rich text is read as rich text only from 8-bit text.
                    const std::string rtf = Utf8ToAnsi(c.Caption());
                    SETTEXTEX how{ST_DEFAULT, CP_ACP};
                    SendMessageW(hwnd_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                                 reinterpret_cast<LPARAM>(rtf.c_str()));
                    break;
                }
                SetWindowTextW(hwnd_, WindowText(c).c_str());
                if (c.Kind() == ControlKind::Label) InvalidateRect(hwnd_, nullptr, TRUE);
                break;
            case Property::Visible:
                ShowWindow(hwnd_, c.Showing() ? SW_SHOWNA : SW_HIDE);
                break;
            case Property::Enabled:
                EnableWindow(hwnd_, c.Enabled());
                break;
            case Property::Checked:
                SendMessageW(hwnd_, BM_SETCHECK, c.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
                break;
            case Property::Items:
                FillItems(c);
                break;
            case Property::ItemIndex:
                SelectItem(c);
                break;
            case Property::Bounds: {
                const RECT r = form_.ClientRectOf(c);
                MoveWindow(hwnd_, r.left, r.top, r.right - r.left, Height(c, r), TRUE);
                form_.PlaceInZOrder(id_);
                break;
            }
            case Property::Picture:
                form_.ForgetPicture(id_);
                InvalidateRect(hwnd_, nullptr, TRUE);
                break;
            case Property::Progress:
                ShowProgress(c);
                break;
            case Property::Focus:
                if (IsWindowVisible(hwnd_)) SetFocus(hwnd_);
                break;
            case Property::Repaint:
                RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                break;
        }
    }

    // A drop-down list's window height includes its open list.
    int Height(const Control& c, const RECT& r) const {
        const bool combo = c.Kind() == ControlKind::ComboBox || c.Kind() == ControlKind::DriveCombo;
        return combo ? form_.Scaled(200) : r.bottom - r.top;
    }

private:
    // A themed bar is costly to draw, and a copy of many small files moves it
    // thousands of times by less than a pixel: a bar on screen takes a new
    // position only when its filled part changes by a pixel or more.
    void ShowProgress(const Control& c) {
        SendMessageW(hwnd_, PBM_SETRANGE32, 0, c.Maximum());
        RECT r{};
        GetClientRect(hwnd_, &r);
        const auto pixels = [&](int position) { return c.Maximum() > 0 ? MulDiv(position, r.right, c.Maximum()) : 0; };
        const int shown = static_cast<int>(SendMessageW(hwnd_, PBM_GETPOS, 0, 0));
        if (IsWindowVisible(hwnd_) && pixels(shown) == pixels(c.Position())) return;
        SendMessageW(hwnd_, PBM_SETPOS, c.Position(), 0);
    }
    bool IsCombo(const Control& c) const {
        return c.Kind() == ControlKind::ComboBox || c.Kind() == ControlKind::DriveCombo;
    }
    void FillItems(const Control& c) {
        const bool combo = IsCombo(c);
        SendMessageW(hwnd_, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        for (const std::string& item : c.Items())
            SendMessageW(hwnd_, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
        SelectItem(c);
    }
    void SelectItem(const Control& c) {
        SendMessageW(hwnd_, IsCombo(c) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(c.ItemIndex()), 0);
    }

    FormWindow& form_;
    int id_;
    HWND hwnd_ = nullptr;
};

// Panels and bevels are painted by the form; their visibility rules their
// children's windows.
class PaintedView : public ui::ControlView {
public:
    explicit PaintedView(FormWindow& form) : form_(form) {}
    void Changed(const Control& c, Property what) override {
        if (what == Property::Visible) form_.UpdateChildren(c);
        form_.Invalidate(c);
    }

private:
    FormWindow& form_;
};

}  // namespace

void AttachControlWindow(FormWindow& form, Control& c, int id) {
    auto view = std::make_unique<ControlWindow>(form, id);
    view->Create(c);
    c.Attach(std::move(view));
}

void AttachPaintedView(FormWindow& form, Control& c) { c.Attach(std::make_unique<PaintedView>(form)); }

}  // namespace kl::win32
