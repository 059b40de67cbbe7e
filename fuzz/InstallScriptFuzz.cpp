// Fuzz target: the install script. Either one copy entry's value through the
// destination resolver, or a whole damaged script through the folder and
// copy steps on the in-memory machine.
#include <algorithm>

#include "FuzzScene.h"
#include "install/InstallScript.h"
#include "support/RecordingScreens.h"

namespace {

using namespace kl;

// Both modes use these folders; RunScript also creates the same three on its machine and
// environment.
const install::CopyFolders kFolders{"C:\\App", "C:\\Sys", "C:\\Drv"};

// A leading '%' picks the printer driver folder, a leading '$' the system folder, anything else
// the install folder. Example: "$\x.dll" must become "C:\Sys\x.dll", 6 + 1 + 5 = 12 characters:
// the marker and one backslash after it are dropped, and the rest follows one backslash.
void CheckDestination(std::string_view value) {
    const std::string destination = install::CopyDestination(kFolders, value);
    const bool printer = value.starts_with('%');
    const bool system = !printer && value.starts_with('$');
    const std::string& folder = printer ? kFolders.PrinterDriverDir : system ? kFolders.SystemDir : kFolders.InstallDir;
    fuzz::Require(destination.starts_with(folder + "\\"), "the destination lies in the folder its marker names");
    std::string_view rest = value;
    if (printer || system) {
        rest.remove_prefix(1);
        // Only one backslash after the marker is dropped; a second one stays in rest and so in the
        // destination.
        if (rest.starts_with('\\')) rest.remove_prefix(1);
    }
    fuzz::Require(destination.size() == folder.size() + 1 + rest.size() && destination.ends_with(rest),
                  "the folder, one backslash and the value without its marker");

    // LastCharPos must give one past the last backslash, or 0 when there is none. For "a\b" it
    // must be 2, with value[1] the backslash and none from position 2 on.
    const std::size_t at = install::LastCharPos('\\', value);
    fuzz::Require(at <= value.size(), "a position inside the text");
    fuzz::Require((at == 0) == (value.find('\\') == std::string_view::npos), "0 exactly when there is none");
    fuzz::Require(at == 0 || (value[at - 1] == '\\' && value.find('\\', at) == std::string_view::npos),
                  "the last backslash");
}

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    // Each search restarts one past the last match, so overlapping occurrences are counted too.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The whole rest of the input becomes D:\setup.ini beside three source files whose contents are
// their own paths. Failure mode 1 makes the copy to C:\App\b.txt fail; mode 2 injects a write
// failure once the log exists.
void RunScript(fuzz::InputReader& input) {
    test::MemoryMachine machine;
    for (const char* folder : {"C:\\App", "C:\\Sys", "C:\\Drv"}) machine.files.AddDirectory(folder);
    for (const char* name : {"D:\\a.dll", "D:\\b.txt", "D:\\c.drv"}) machine.files.AddFile(name, name);
    const std::uint32_t failure = input.Number(3);
    const std::string script = input.Rest();
    machine.files.AddFile("D:\\setup.ini", script);
    if (failure == 1) machine.files.FailCopyTo("C:\\App\\b.txt");

    platform::Machine seam = machine.Machine();
    config::SetupConfig config;
    config.SourceDir = "D:";
    config::Environment env;
    env.platformCode = 3;
    env.InstallDir = kFolders.InstallDir;
    env.SystemDir = kFolders.SystemDir;
    env.PrinterDriverDir = kFolders.PrinterDriverDir;
    install::InstallChoices choices;
    lang::Language language{machine.profiles};
    test::RecordingScreens screens;
    install::InstallContext context{
        .machine = seam, .config = config, .env = env, .choices = choices, .language = language, .screens = screens};
    install::InstallLog log(machine.files, "C:\\App\\install.log");
    if (failure == 2) machine.files.FailWriteNumber(static_cast<int>(input.Number(16)) + 1);

    try {
        install::CreateScriptFolders(context, log);
        install::CopyScriptFiles(context, log);
    } catch (const platform::SystemError&) {
        fuzz::Require(failure == 2, "only a failed log line ends the steps");
        return;
    }
    const std::string logText = machine.files.Contents("C:\\App\\install.log");
    const auto copies = std::count_if(screens.events.begin(), screens.events.end(),
                                      [](const std::string& e) { return e.starts_with("copying: "); });
    // A "file: " line at the very start has no CRLF before it, so it is added to the count of
    // CRLF-led ones. The total must equal the "copying: " screen events.
    fuzz::Require(Count(logText, "\r\nfile: ") + logText.starts_with("file: ") == static_cast<std::size_t>(copies),
                  "one file line per copy shown");
    // A copy may bring an error message, but never more than one.
    fuzz::Require(machine.dialogs.Shown().size() <= static_cast<std::size_t>(copies), "at most one message per copy");
    // A copy entry may name any file of the medium, the script itself too.
    fuzz::Require(
        screens.progressPosition <= static_cast<std::uint64_t>(copies) * std::max<std::size_t>(script.size(), 9),
        "the bar moves by copied sizes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    // The first byte picks the mode: even checks one destination value, odd runs a whole script.
    if (input.Number(2) == 0) {
        CheckDestination(input.Rest());
    } else {
        RunScript(input);
    }
    return 0;
}
