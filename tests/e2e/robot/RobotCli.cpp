// robot.exe: the robot for scripts. Prints what it reads as UTF-8 lines and
// answers with its exit status: 0 done, 1 not found or timed out, 2 misuse.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Robot.h"

namespace {

using kl::e2e::Milliseconds;

// Used by every waiting command whose MS argument is left out.
constexpr Milliseconds kDefaultTimeout{20000};

constexpr wchar_t kUsage[] =
    L"usage: robot.exe COMMAND ...\n"
    L"  wait CLASS [MS]               wait for a visible top-level window of CLASS\n"
    L"  gone CLASS [MS]               wait until no window of CLASS is left\n"
    L"  caption CLASS                 print the window's title\n"
    L"  focus CLASS                   print the name of the control with the keyboard focus\n"
    L"  text CLASS CONTROL            print the control's text\n"
    L"  visible|enabled|checked CLASS CONTROL   print 1 or 0\n"
    L"  items CLASS CONTROL           print the list's items, the selected one marked *\n"
    L"  click CLASS CONTROL           press the button\n"
    L"  choose CLASS CONTROL ITEM     choose the combo box item\n"
    L"  type CLASS CONTROL TEXT       replace the edit field's text\n"
    L"  dialog [MS]                   print the message dialog's title, text and buttons\n"
    L"  answer CAPTION [MS]           press the message dialog's button\n";

// Converted to UTF-8 and written as raw bytes to the output handle, bypassing any console code
// page; each call writes one line, never empty since it holds at least the newline.
void Print(const std::wstring& text) {
    const std::wstring line = text + L"\n";
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Failures go to standard output as well, then exit status 1.
int Fail(const std::wstring& message) {
    Print(L"robot: " + message);
    return 1;
}

// The optional MS sits at `index`; text that is not a number reads as 0, which checks the
// condition once.
Milliseconds TimeoutArg(const std::vector<std::wstring>& args, std::size_t index) {
    return args.size() > index ? Milliseconds(std::wcstol(args[index].c_str(), nullptr, 10)) : kDefaultTimeout;
}

int Run(const std::vector<std::wstring>& args) {
    // The comma operator prints the usage and returns 2 in one statement, a form used throughout.
    if (args.empty()) return Print(kUsage), 2;
    const std::wstring& command = args[0];

    // The dialog commands take no CLASS, so they are handled before CLASS is read; their MS is the
    // second argument for dialog and the third for answer.
    if (command == L"dialog" || command == L"answer") {
        const bool answer = command == L"answer";
        if (answer && args.size() < 2) return Print(kUsage), 2;
        const auto dialog = kl::e2e::WaitForMessageDialog(TimeoutArg(args, answer ? 2 : 1));
        if (!dialog) return Fail(L"no message dialog");
        if (answer) return kl::e2e::PressDialogButton(*dialog, args[1]) ? 0 : Fail(L"no button " + args[1]);
        Print(dialog->title);
        Print(dialog->text);
        for (const auto& button : dialog->buttons) Print(button);
        return 0;
    }
    if (args.size() < 2) return Print(kUsage), 2;
    const std::wstring& className = args[1];

    // Only a visible window counts here; since FindTopWindow returns a hidden one only when no
    // visible one exists, a hidden match keeps the poll going.
    if (command == L"wait") {
        const bool shown = kl::e2e::WaitUntil(
            [&] {
                HWND window = kl::e2e::FindTopWindow(className);
                return window && kl::e2e::IsVisible(window);
            },
            TimeoutArg(args, 2));
        return shown ? 0 : Fail(L"no visible window " + className);
    }
    // Hidden windows count too: the command succeeds only when no window of the class is left at
    // all.
    if (command == L"gone") {
        const bool gone =
            kl::e2e::WaitUntil([&] { return kl::e2e::FindTopWindow(className) == nullptr; }, TimeoutArg(args, 2));
        return gone ? 0 : Fail(L"window still there: " + className);
    }
    // From here on the window must exist now; these commands do not wait for it.
    HWND form = kl::e2e::FindTopWindow(className);
    if (!form) return Fail(L"no window " + className);
    if (command == L"caption") return Print(kl::e2e::Text(form)), 0;
    // Prints an empty line when nothing has the focus or the focused window carries no name.
    if (command == L"focus") return Print(kl::e2e::ControlName(kl::e2e::FocusedWindow(form))), 0;

    if (args.size() < 3) return Print(kUsage), 2;
    HWND control = kl::e2e::FindControl(form, args[2]);
    if (!control) return Fail(L"no control " + args[2]);

    if (command == L"text") return Print(kl::e2e::Text(control)), 0;
    if (command == L"visible") return Print(kl::e2e::IsVisible(control) ? L"1" : L"0"), 0;
    if (command == L"enabled") return Print(kl::e2e::IsEnabled(control) ? L"1" : L"0"), 0;
    if (command == L"checked") return Print(kl::e2e::IsChecked(control) ? L"1" : L"0"), 0;
    // With no selection (-1) no item is marked.
    if (command == L"items") {
        const auto items = kl::e2e::Items(control);
        const int selected = kl::e2e::Selection(control);
        for (std::size_t i = 0; i < items.size(); ++i)
            Print((static_cast<int>(i) == selected ? L"* " : L"  ") + items[i]);
        return 0;
    }
    // Exits 0 as soon as the press is posted, whatever setup does with it.
    if (command == L"click") return kl::e2e::Click(control), 0;
    // type and choose without their last argument fall through to the usage and exit 2.
    if (command == L"type" && args.size() >= 4) return kl::e2e::Type(control, args[3]), 0;
    if (command == L"choose" && args.size() >= 4)
        return kl::e2e::Choose(control, args[3]) ? 0 : Fail(L"no item " + args[3]);
    return Print(kUsage), 2;
}

}  // namespace

// The program's own name is dropped, so args[0] is COMMAND.
int wmain(int argc, wchar_t** argv) { return Run(std::vector<std::wstring>(argv + 1, argv + argc)); }
