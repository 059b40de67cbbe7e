// The program entry of kluninst.exe: the real machine, the message dialog
// and the progress window, handed to the uninstaller with the command line.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "windows/ProgramSession.h"
#include "platform/win32/WideText.h"
#include "uninstall/Uninstaller.h"
#include "uninstall/win32/WindowProgress.h"

namespace {

using namespace kl;

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(win32::Narrow(wide[i]));
    if (wide) LocalFree(wide);
    return arguments;
}

int Run() {
    win32::ProgramSession session;
    platform::Machine machine = session.Machine();
    // The install folder is to be removed: it must not be the folder the
    // program works in.
    SetCurrentDirectoryW(win32::Widen(machine.system.TempFolder()).c_str());

    win32::WindowProgress progress;
    return uninstall::RunUninstaller(machine, Arguments(), progress);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return Run(); }
