// The program entry of setup.exe: creates the three forms in their order,
// runs the start-up, shows the backdrop and the wizard, and runs the message
// loop until the application is asked to terminate.
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "forms/MainForm.h"
#include "app/win32/FormWindow.h"
#include "app/win32/MessageDialog.h"
#include "config/SetupConfig.h"
#include "forms/CopyFilesForm.h"
#include "platform/win32/RealMachine.h"
#include "base/EndProgram.h"
#include "ui/Application.h"
#include "wizard/WizardDlg.h"

namespace {

using namespace kl;

// COM for the whole run (shell links, the shell's folder look-ups).
class ComScope {
public:
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_;
};

void RunMessageLoop(ui::Application& application, win32::EventDispatcher& dispatcher, HWND dialog) {
    MSG msg;
    while (!application.Terminated() && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    dispatcher.RethrowPending();
}

// Lets the messages that wait be handled, without waiting for more.
void ProcessPendingMessages(HWND dialog) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

int Run() {
    ComScope com;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);

    win32::RealMachine real;
    win32::Win32Dialogs dialogs;
    platform::Machine machine = real.Machine(dialogs);

    ui::Application application;
    application.SetTitle("Setup");

    forms::TMainForm mainForm(machine);
    mainForm.FormCreate(config::SourceDirOf(machine.system.ProgramPath()));
    wizard::TWizardDlg wizard(machine, application);
    forms::TCopyFilesForm copyFiles;

    try {
        wizard.FormCreate();
        if (!application.Terminated()) {
            win32::EventDispatcher dispatcher;
            win32::FormWindow backdrop(mainForm, dispatcher);
            win32::FormWindow wizardWindow(wizard, dispatcher, backdrop.Handle());
            backdrop.onActivate = [&] {
                if (application.Terminated()) return;
                if (wizard.Visible() && IsWindowEnabled(wizardWindow.Handle())) SetActiveWindow(wizardWindow.Handle());
            };
            wizard.SetInstallWindows(mainForm, copyFiles);
            wizard.processMessages = [&] { ProcessPendingMessages(wizardWindow.Handle()); };
            if (application.showMainForm) mainForm.Show();
            wizard.Show();
            // The progress window is hidden until the install phase: it is
            // made once the first page is on screen.
            win32::FormWindow copyWindow(copyFiles, dispatcher, backdrop.Handle());
            RunMessageLoop(application, dispatcher, wizardWindow.Handle());
        }
    } catch (const EndProgram&) {
        // Ends at once; the owners above close what they hold.
    }
    wizard.FormDestroy();
    return application.exitCode;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return Run(); }
