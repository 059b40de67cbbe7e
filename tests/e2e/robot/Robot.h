// The robot: finds setup's windows from another process and drives them the
// way a person would, through the controls' own window messages. Controls
// are found by the name each carries in the "KlControlName" window property.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kl::e2e {

using Milliseconds = std::chrono::milliseconds;

// Polls `condition` until it holds or `timeout` passes; true if it held.
bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout);

// A top-level window of the given class, of the given process when
// `processId` is not 0, a visible one first; null when there is none.
HWND FindTopWindow(const std::wstring& className, DWORD processId = 0);
// The same, waiting for the window to appear.
HWND WaitForTopWindow(const std::wstring& className, Milliseconds timeout, DWORD processId = 0);

// The name a control window carries; empty for a window without one.
std::wstring ControlName(HWND control);
// The child of `form` that carries the control name `name`; null if none.
HWND FindControl(HWND form, const std::wstring& name);

std::wstring Text(HWND window);
// A button's text as it reads on screen: without the "&" that marks its
// access key.
std::wstring Caption(HWND button);
// The window of `form`'s thread that has the keyboard focus; null if none.
HWND FocusedWindow(HWND form);
bool IsVisible(HWND window);
bool IsEnabled(HWND window);
bool IsChecked(HWND button);

// Items and selected index of a COMBOBOX or LISTBOX control.
std::vector<std::wstring> Items(HWND list);
int Selection(HWND list);

// Presses a button without waiting for what the press starts (a modal
// dialog would otherwise hold the caller).
void Click(HWND button);
// Selects the combo box item with exactly this text and tells the form, as
// a person's choice would. False when there is no such item.
bool Choose(HWND combo, const std::wstring& itemText);

// Replaces an edit field's text, as typing it would: the form hears of the
// change.
void Type(HWND edit, const std::wstring& text);

// An open message dialog as it reads on screen.
struct MessageDialog {
    HWND window = nullptr;
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
};

std::optional<MessageDialog> FindMessageDialog(DWORD processId = 0);
std::optional<MessageDialog> WaitForMessageDialog(Milliseconds timeout, DWORD processId = 0);
// Presses the dialog's button with exactly this caption; false if none.
bool PressDialogButton(const MessageDialog& dialog, const std::wstring& caption);

}  // namespace kl::e2e
