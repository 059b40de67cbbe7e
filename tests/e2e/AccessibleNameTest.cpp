// What a screen reader is told of the program's windows, asked through the
// accessibility API as a reader asks it: every control that shows a text is
// named by that text and has the role of its kind, on every page of the
// wizard, its failure page, the progress window, the uninstaller's window
// and the message dialogs.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "ControlWindows.h"
#include "WizardFixture.h"
#include "WizardWalk.h"
#include "forms/CopyFilesForm.h"
#include "platform/win32/ComScope.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"
#include "support/MediumEnglish.h"
#include "ui/AccessKeys.h"
#include "uninstall/UninstallForm.h"
#include "uninstall/UninstallTexts.h"
#include "windows/EventDispatcher.h"
#include "windows/FormWindow.h"
#include "windows/MessageDialog.h"

namespace kl::test {
namespace {

struct Told {
    std::wstring name;
    LONG role = 0;
};

// The name and role of a window's client area, as a reader asks for them.
Told ToldOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return {};
    const win32::ComPtr<IAccessible> owned(object);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Told told;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name) {
        told.name.assign(name, SysStringLen(name));
        SysFreeString(name);
    }
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) told.role = role.lVal;
    return told;
}

// The role a reader must hear for a kind of control that shows a text.
LONG RoleOf(ui::ControlKind kind) {
    switch (kind) {
        case ui::ControlKind::Label:
            return ROLE_SYSTEM_STATICTEXT;
        case ui::ControlKind::Picture:
            return ROLE_SYSTEM_GRAPHIC;
        case ui::ControlKind::Button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case ui::ControlKind::CheckBox:
            return ROLE_SYSTEM_CHECKBUTTON;
        case ui::ControlKind::RadioButton:
            return ROLE_SYSTEM_RADIOBUTTON;
        default:
            return 0;
    }
}

// Every control of the form that shows with a text: named by it (without
// the access-key mark a button's window holds), in the role of its kind.
void ExpectNamed(const ui::Form& form, HWND window) {
    int named = 0;
    for (const ControlWindow& shown : ShownControlWindows(form, window)) {
        const ui::Control& c = *shown.control;
        const LONG role = RoleOf(c.Kind());
        if (!role || c.Caption().empty()) continue;
        const Told told = ToldOf(shown.window);
        EXPECT_EQ(told.name, win32::Widen(c.Caption())) << c.Name();
        EXPECT_EQ(told.role, role) << c.Name();
        ++named;
    }
    EXPECT_GT(named, 0) << form.Name() << " names nothing";
}

Told ToldOf(const ui::Form& form, HWND window, const ui::Control& control) {
    for (const ControlWindow& shown : ShownControlWindows(form, window))
        if (shown.control == &control) return ToldOf(shown.window);
    ADD_FAILURE() << control.Name() << " does not show";
    return {};
}

TEST(AccessibleNames, EveryPageOfTheWizardInBothLanguages) {
    const win32::ComScope com;
    for (const char* language : {"Russian", "English"}) {
        SCOPED_TRACE(language);
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nVoiceVersion=1\n", 3);
        m.AddProfile("D:\\English.lng", kMediumEnglish);
        StartedWizard started(m);
        auto& w = started.wizard;
        win32::EventDispatcher dispatcher;
        win32::FormWindow window(w, dispatcher);
        w.SelectLangCmb.UserSelect(w.SelectLangCmb.IndexOf(language));
        w.Show();

        const Told wizard = ToldOf(window.Handle());
        EXPECT_EQ(wizard.name, win32::Widen(w.Caption()));
        EXPECT_EQ(wizard.role, ROLE_SYSTEM_DIALOG);
        bool fileTypes = false;
        for (int page = 1; page <= 7; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            if (page > 1) {
                ASSERT_TRUE(WalkTo(w, page));
            }
            ExpectNamed(w, window.Handle());
            if (!w.KLXCBx.Showing()) continue;
            // Each file kind's picture is named after the kind it shows.
            fileTypes = true;
            EXPECT_EQ(ToldOf(w, window.Handle(), w.Image2).name, win32::Widen(w.Label16.Caption()));
            EXPECT_EQ(ToldOf(w, window.Handle(), w.Image5).name, win32::Widen(w.Label19.Caption()));
        }
        EXPECT_TRUE(fileTypes) << "no page showed the file types";
    }
}

// An installation that fails (an earlier read-only install.log that cannot
// be replaced) ends on the failure page.
TEST(AccessibleNames, TheFailurePage) {
    const win32::ComScope com;
    MemoryMachine m;
    LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
    m.files.AddFile("C:\\Mirel\\Koralink\\install.log", "start: earlier\r\n",
                    platform::attr::ReadOnly | platform::attr::Archive);
    StartedWizard started(m);
    auto& w = started.wizard;
    ui::Form backdrop{"TMainForm", ui::FormStyle::Backdrop, 0, 0};
    forms::TCopyFilesForm progress;
    win32::EventDispatcher dispatcher;
    win32::FormWindow window(w, dispatcher);
    w.SetInstallWindows(backdrop, progress);
    w.Show();
    ASSERT_TRUE(WalkTo(w, 8));
    ASSERT_EQ(m.dialogs.Shown().size(), 1u) << "no error was shown";
    ExpectNamed(w, window.Handle());
}

// The progress window with the text of a step beside its picture, then
// with the file it copies above the bar.
TEST(AccessibleNames, TheProgressWindowInBothFaces) {
    const win32::ComScope com;
    forms::TCopyFilesForm form;
    win32::EventDispatcher dispatcher;
    win32::FormWindow window(form, dispatcher);
    form.Label3.SetCaption("Создание папок...");
    form.Show();
    {
        SCOPED_TRACE("step");
        ExpectNamed(form, window.Handle());
    }
    form.Image.Hide();
    form.Label3.SetCaption("");
    form.ProgressBar.Show();
    form.Label1.SetCaption("C:\\Program Files\\Mirel\\Koralink\\koralink.exe");
    SCOPED_TRACE("copy");
    ExpectNamed(form, window.Handle());
    for (const ControlWindow& shown : ShownControlWindows(form, window.Handle()))
        if (shown.control == &form.ProgressBar) {
            EXPECT_EQ(ToldOf(shown.window).role, ROLE_SYSTEM_PROGRESSBAR);
        }
}

TEST(AccessibleNames, TheUninstallersWindow) {
    const win32::ComScope com;
    uninstall::TUninstallForm form;
    win32::EventDispatcher dispatcher;
    win32::FormWindow window(form, dispatcher);
    form.SetCaption("Koralink 5.0");
    form.StatusLabel.SetCaption("Удаление файлов...");
    form.Show();
    ExpectNamed(form, window.Handle());
}

// What a reader is told of each window of a message dialog, asked from a
// timer of the thread that shows the dialog while it waits for an answer;
// then the dialog's first button is pressed.
struct DialogSeen {
    Told dialog;
    std::vector<std::pair<std::wstring, Told>> children;  // class name, what it tells
};

LRESULT CALLBACK LookAtDialog(HWND helper, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message != WM_TIMER) return DefSubclassProc(helper, message, wParam, lParam);
    HWND dialog = FindWindowW(L"KlMessageDialog", nullptr);
    if (!dialog || !IsWindowVisible(dialog)) return 0;
    KillTimer(helper, wParam);
    auto& seen = *reinterpret_cast<DialogSeen*>(data);
    seen.dialog = ToldOf(dialog);
    HWND first = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        seen.children.push_back({className, ToldOf(child)});
        if (!first && lstrcmpiW(className, L"Button") == 0) first = child;
    }
    if (first) PostMessageW(first, BM_CLICK, 0, 0);
    return 0;
}

DialogSeen ShowAndLookAt(platform::DialogType type, const std::string& title, const std::string& text,
                         const std::vector<platform::DialogButton>& buttons) {
    DialogSeen seen;
    HWND helper = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowSubclass(helper, LookAtDialog, 0, reinterpret_cast<DWORD_PTR>(&seen));
    SetTimer(helper, 1, 50, nullptr);
    win32::Win32Dialogs dialogs;
    dialogs.ShowMessage(type, title, text, buttons);
    RemoveWindowSubclass(helper, LookAtDialog, 0);
    DestroyWindow(helper);
    return seen;
}

TEST(AccessibleNames, MessageDialogsTellTheirTextAndButtons) {
    const win32::ComScope com;
    MemoryMachine machine;
    machine.AddProfile("D:\\English.lng", kMediumEnglish);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "built-in Russian");
        lang::Language language(machine.profiles);
        language.SetRussianIndex(1);
        language.Select(english ? 0 : 1, english ? "English" : "Russian", "D:");
        const uninstall::UninstallTexts texts(language);
        const std::vector<platform::DialogButton> buttons = texts.FullRemovalButtons();
        const std::string title = texts.Title(platform::DialogType::Confirmation);
        const DialogSeen seen = ShowAndLookAt(platform::DialogType::Confirmation, title, texts.FullRemoval(), buttons);

        EXPECT_EQ(seen.dialog.name, win32::Widen(title));
        EXPECT_EQ(seen.dialog.role, ROLE_SYSTEM_DIALOG);
        std::vector<std::wstring> buttonNames;
        bool textTold = false;
        for (const auto& [className, told] : seen.children) {
            if (lstrcmpiW(className.c_str(), L"Button") == 0) {
                EXPECT_EQ(told.role, ROLE_SYSTEM_PUSHBUTTON) << told.name;
                buttonNames.push_back(told.name);
            } else if (told.role == ROLE_SYSTEM_STATICTEXT) {
                textTold = told.name == win32::Widen(texts.FullRemoval());
            } else {
                EXPECT_EQ(told.role, ROLE_SYSTEM_GRAPHIC) << "the icon";
            }
        }
        EXPECT_TRUE(textTold) << "the question is not told as text";
        ASSERT_EQ(buttonNames.size(), buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttonNames[i], win32::Widen(ui::WithoutAccessMark(buttons[i].caption)));
    }
}

}  // namespace
}  // namespace kl::test
