/*
 * Drives another process's windows from outside it. Window lists are built by one enumeration
 * callback; controls are matched by the name stored as a global atom under a window property;
 * every wait is a poll at a fixed interval over a caller's condition. Text and state are read with
 * window messages, and presses are posted so the caller never waits on setup's reaction. The
 * message dialog is found by its window class and read from its Static and Button children.
 */
#include "Robot.h"

#include <thread>

namespace kl::e2e {
namespace {

// The property's value is a global atom whose name is the control's name.
constexpr wchar_t kControlNameProp[] = L"KlControlName";
constexpr wchar_t kMessageDialogClass[] = L"KlMessageDialog";
// A 10 s wait thus checks its condition about 200 times.
constexpr Milliseconds kPollInterval{50};

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

bool SameClass(HWND window, const wchar_t* className) {
    // Case-insensitive, invariant-locale comparison, the way Windows itself matches class names.
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, ClassOf(window).c_str(), -1, className, -1) == CSTR_EQUAL;
}

// Shared by EnumWindows and EnumChildWindows: the LPARAM carries the vector to fill, and TRUE
// keeps the enumeration going.
BOOL CALLBACK Collect(HWND window, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// EnumChildWindows also walks grandchildren, so controls inside panels are found.
std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<HWND> TopWindows() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool OfProcess(HWND window, DWORD processId) {
    // 0 means windows of any process.
    if (processId == 0) return true;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == processId;
}

}  // namespace

// The condition runs before the deadline is checked, so even a zero timeout evaluates it once, and
// a condition that holds returns true at once.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// A visible match wins; otherwise the first hidden match in enumeration order, so a hidden window
// is returned only when no visible one exists.
HWND FindTopWindow(const std::wstring& className, DWORD processId) {
    HWND hidden = nullptr;
    for (HWND window : TopWindows()) {
        if (!SameClass(window, className.c_str()) || !OfProcess(window, processId)) continue;
        if (IsWindowVisible(window)) return window;
        if (!hidden) hidden = window;
    }
    return hidden;
}

HWND WaitForTopWindow(const std::wstring& className, Milliseconds timeout, DWORD processId) {
    HWND found = nullptr;
    // The lambda keeps the last search result, which is null when the time runs out.
    WaitUntil([&] { return (found = FindTopWindow(className, processId)) != nullptr; }, timeout);
    return found;
}

std::wstring ControlName(HWND control) {
    // The atom is stored as the property's handle value; 0 means the window carries no name.
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, kControlNameProp)));
    if (atom == 0) return {};
    wchar_t name[256] = {};
    // The returned length excludes the terminator, and a failed lookup returns 0, giving an empty
    // name.
    const UINT length = GlobalGetAtomNameW(atom, name, 256);
    return std::wstring(name, length);
}

HWND FindControl(HWND form, const std::wstring& name) {
    for (HWND child : Children(form))
        if (ControlName(child) == name) return child;
    return nullptr;
}

std::wstring Text(HWND window) {
    DWORD_PTR length = 0;
    // Bounded at 5 s and given up when the target hangs, so a stuck setup.exe cannot stall the
    // test; either failure reads as empty text.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    // One extra character for the terminator; resizing to the copied count drops it again.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

std::wstring Caption(HWND button) {
    const std::wstring text = Text(button);
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An "&" is skipped and the character after it kept: "&OK" reads "OK", and "A&&B" reads
        // "A&B". A trailing lone "&" is kept.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

HWND FocusedWindow(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The focus of the thread that owns `form`, which may be any window of that thread.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::vector<std::wstring> Items(HWND list) {
    const bool combo = SameClass(list, L"ComboBox");
    const UINT countMessage = combo ? CB_GETCOUNT : LB_GETCOUNT;
    const UINT lengthMessage = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT textMessage = combo ? CB_GETLBTEXT : LB_GETTEXT;
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(list, countMessage, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(list, lengthMessage, i, 0);
        // A length of -1 (error) still gets a one-character buffer, and an error from the copy
        // yields an empty item.
        std::wstring item(length < 0 ? 1 : length + 1, L'\0');
        const LRESULT copied = SendMessageW(list, textMessage, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(copied < 0 ? 0 : copied);
        items.push_back(item);
    }
    return items;
}

// -1 when nothing is selected.
int Selection(HWND list) {
    return static_cast<int>(SendMessageW(list, SameClass(list, L"ComboBox") ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

// Posted, not sent: the caller returns before the press is handled.
void Click(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void Type(HWND edit, const std::wstring& text) {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Choose(HWND combo, const std::wstring& itemText) {
    const auto items = Items(combo);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] != itemText) continue;
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE the combo box would send
        // is posted to it by hand, with the control's id and handle.
        SendMessageW(combo, CB_SETCURSEL, i, 0);
        const auto id = static_cast<WORD>(GetDlgCtrlID(combo));
        PostMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        return true;
    }
    return false;
}

std::optional<MessageDialog> FindMessageDialog(DWORD processId) {
    HWND window = FindTopWindow(kMessageDialogClass, processId);
    // A dialog that exists but is hidden counts as none.
    if (!window || !IsVisible(window)) return std::nullopt;
    MessageDialog dialog{window, Text(window), {}, {}};
    for (HWND child : Children(window)) {
        if (SameClass(child, L"Static")) {
            const std::wstring text = Text(child);
            // Texts of later Static children replace earlier ones; empty ones, such as an icon's,
            // are passed over.
            if (!text.empty()) dialog.text = text;
        } else if (SameClass(child, L"Button")) {
            dialog.buttons.push_back(Text(child));
        }
    }
    return dialog;
}

std::optional<MessageDialog> WaitForMessageDialog(Milliseconds timeout, DWORD processId) {
    std::optional<MessageDialog> dialog;
    WaitUntil([&] { return (dialog = FindMessageDialog(processId)).has_value(); }, timeout);
    return dialog;
}

bool PressDialogButton(const MessageDialog& dialog, const std::wstring& caption) {
    for (HWND child : Children(dialog.window)) {
        // Compared with the raw text, "&" included, so the caller passes "&OK", not "OK".
        if (SameClass(child, L"Button") && Text(child) == caption) {
            Click(child);
            return true;
        }
    }
    return false;
}

}  // namespace kl::e2e
