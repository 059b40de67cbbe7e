// The program entry of setup.exe: creates the three forms in their order,
// runs the start-up, shows the backdrop and the wizard, and runs the message
// loop until the application is asked to terminate.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "forms/MainForm.h"
#include "windows/DialogKeys.h"
#include "windows/FormWindow.h"
#include "windows/ProgramSession.h"
#include "config/ProductResources.h"
#include "config/SetupConfig.h"
#include "lang/Format.h"
#include "lang/Language.h"
#include "lang/MessageDialog.h"
#include "forms/CopyFilesForm.h"
#include "platform/win32/RealMachine.h"
#include "base/EndProgram.h"
#include "base/Product.h"
#include "cmdline/ChoicesFile.h"
#include "cmdline/CommandLine.h"
#include "cmdline/HelpText.h"
#include "cmdline/RunLog.h"
#include "platform/win32/WideText.h"
#include "preview/PreviewMachine.h"
#include "trust/MediumCheck.h"
#include "unattended/Settle.h"
#include "unattended/UnattendedDialogs.h"
#include "unattended/UnattendedRun.h"
#include "unattended/VerifiedClosing.h"
#include "ui/Application.h"
#include "wizard/WizardDlg.h"

namespace {

using namespace kl;

// Handles the messages until the application ends. `firstIdle` runs once,
// the first time no message waits: when the windows shown are painted.
void RunMessageLoop(ui::Application& application, win32::EventDispatcher& dispatcher, HWND dialog,
                    std::function<void()> firstIdle) {
    MSG msg;
    while (!application.Terminated()) {
        if (firstIdle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            std::exchange(firstIdle, nullptr)();
            continue;
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
        win32::DispatchToDialog(dialog, msg);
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
        win32::DispatchToDialog(dialog, msg);
    }
}

// Paints the windows that wait for it and handles nothing else: no input
// reaches the program while it installs. Bounded, in case a window never
// takes its paint.
void PaintPendingWindows() {
    MSG msg;
    for (int i = 0; i < 64 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT); ++i) DispatchMessageW(&msg);
}

// Start-up failed when it ended the program before the first page; a
// failed installation ends with the code its page set.
cmdline::ExitCode WizardExitCode(const wizard::TWizardDlg& wizard, const ui::Application& application, bool started) {
    if (!started) return cmdline::ExitCode::CannotStart;
    if (application.exitCode != 0) return static_cast<cmdline::ExitCode>(application.exitCode);
    if (!wizard.Installed()) return cmdline::ExitCode::Cancelled;
    return cmdline::InstalledCode(wizard.FailedCopies(), wizard.FilesAtRestart());
}

// Writes the choices of the summary page, for /SAVEINF; a file that cannot
// be written is told in the run log and does not stop the installation.
void SaveChoicesAt(const std::optional<std::string>& path, const wizard::TWizardDlg& wizard, cmdline::RunLog& log) {
    if (!path) return;
    if (auto error = cmdline::SaveChoices(wizard.Machine().files, *path, unattended::SettingsOf(wizard)))
        log.Refused(*error);
}

// The wizard, as without switches; the run log and the choices file follow it.
cmdline::ExitCode RunWizard(platform::Machine& machine, const config::ProductResources& resources,
                            const cmdline::UnattendedOptions& options, cmdline::RunLog& log,
                            std::optional<trust::MediumManifest> manifest) {
    ui::Application application;
    application.SetTitle("Setup");

    forms::TMainForm mainForm(machine);
    mainForm.FormCreate(resources);
    wizard::TWizardDlg wizard(machine, application);
    forms::TCopyFilesForm copyFiles;
    wizard.onStatus = [&](const std::string& text) { log.Step(text); };
    wizard.onNote = [&](const std::string& text) { log.Line("note", text); };
    wizard.TrustMedium(std::move(manifest));

    bool started = false;
    cmdline::ExitCode code = cmdline::ExitCode::Cancelled;
    try {
        wizard.FormCreate(resources);
        started = !application.Terminated();
        if (started) {
            win32::EventDispatcher dispatcher;
            win32::FormWindow backdrop(mainForm, dispatcher);
            win32::FormWindow wizardWindow(wizard, dispatcher, backdrop.Handle());
            backdrop.onActivate = [&] {
                if (application.Terminated()) return;
                if (wizard.Visible() && IsWindowEnabled(wizardWindow.Handle())) SetActiveWindow(wizardWindow.Handle());
            };
            wizard.SetInstallWindows(mainForm, copyFiles);
            // The progress window is hidden until the install phase, and
            // made when the phase begins: start-up does not wait for it.
            std::optional<win32::FormWindow> copyWindow;
            wizard.onInstall = [&] {
                SaveChoicesAt(options.saveInfFile, wizard, log);
                if (!copyWindow) copyWindow.emplace(copyFiles, dispatcher, backdrop.Handle());
            };
            wizard.processMessages = [&] { ProcessPendingMessages(wizardWindow.Handle()); };
            wizard.paintWindows = PaintPendingWindows;
            // The wizard is what the user waits for: the backdrop behind it
            // shows once the wizard's first page is painted.
            wizard.Show();
            RunMessageLoop(application, dispatcher, wizardWindow.Handle(), [&] {
                if (application.showMainForm) mainForm.Show();
            });
        }
        code = WizardExitCode(wizard, application, started);
    } catch (const EndProgram& end) {
        // Ends at once; the owners above close what they hold.
        code = end.reason == EndProgram::Cancelled ? cmdline::ExitCode::Cancelled : cmdline::ExitCode::InstallFailed;
    }
    wizard.FormDestroy();
    return code;
}

// No wizard and no question: the choices of the command line, messages to
// the run log. With /SILENT the progress window shows, with /VERYSILENT
// nothing at all. With /WHATIF the machine changes nothing: each change the
// run would make goes to the run log instead, as it comes.
cmdline::ExitCode RunUnattended(win32::RealMachine& real, const config::ProductResources& resources,
                                const cmdline::UnattendedOptions& options, cmdline::RunLog& log,
                                std::optional<trust::MediumManifest> manifest) {
    const cmdline::InstallSettings& choices = options.choices;
    unattended::UnattendedDialogs quiet(log,
                                        {choices.closeApplications.value_or(false), choices.convert.value_or(true)});
    const platform::Machine answered = real.Machine(quiet);
    std::optional<preview::PreviewMachine> preview;
    if (options.whatIf)
        preview.emplace(answered, [&log](std::string_view kind, std::string_view text) { log.Line(kind, text); });
    const platform::Machine run = preview ? preview->Machine() : answered;
    unattended::VerifiedClosing desktop(run.desktop);
    platform::Machine machine{run.registry,  run.profiles, run.files, run.shell,
                              run.libraries, run.system,   desktop,   run.dialogs};

    ui::Application application;
    forms::TMainForm backdrop(machine);
    wizard::TWizardDlg wizard(machine, application);
    forms::TCopyFilesForm copyFiles;
    wizard.onStatus = [&](const std::string& text) { log.Step(text); };
    wizard.onNote = [&](const std::string& text) { log.Line("note", text); };
    wizard.TrustMedium(std::move(manifest));
    try {
        wizard.FormCreate(resources);
        if (application.Terminated()) return cmdline::ExitCode::CannotStart;
        const cmdline::ExitCode prepared = unattended::PrepareInstallation(wizard, choices, log);
        if (prepared != cmdline::ExitCode::Installed) return prepared;
        SaveChoicesAt(options.saveInfFile, wizard, log);
        if (options.silence == cmdline::Silence::VerySilent) return unattended::Install(wizard, log);
        win32::EventDispatcher dispatcher;
        win32::FormWindow progress(copyFiles, dispatcher);
        wizard.SetInstallWindows(backdrop, copyFiles);
        wizard.paintWindows = PaintPendingWindows;
        return unattended::Install(wizard, log);
    } catch (const unattended::ProgramStayedOpen& stayed) {
        log.Line("check", "a program of the product did not close when asked: " + stayed.title);
        return cmdline::ExitCode::Cancelled;
    } catch (const EndProgram& end) {
        return end.reason == EndProgram::Cancelled ? cmdline::ExitCode::Cancelled : cmdline::ExitCode::InstallFailed;
    } catch (const std::exception& error) {
        log.Line("error", error.what());
        return cmdline::ExitCode::InstallFailed;
    }
}

// A command line that is refused: told in the run log when /LOG could be
// read, and in a message box unless a silent run was asked for.
cmdline::ExitCode Refuse(platform::Machine& machine, std::string_view arguments,
                         const cmdline::CommandLineError& error) {
    cmdline::RunLog log(machine.files, machine.system, cmdline::LogFileOf(arguments));
    log.Refused(error);
    log.Exit(cmdline::ExitCode::BadCommandLine);
    if (!cmdline::AsksForSilence(arguments))
        MessageBoxW(nullptr, win32::Widen(error.message).c_str(), L"Setup", MB_OK | MB_ICONERROR);
    return cmdline::ExitCode::BadCommandLine;
}

// A medium that does not match its manifest, found before a library of it
// was loaded: told in the run log and, unless a silent run was asked for,
// in a message naming the file; in the medium's default language unless
// the file refused is a text file that language would be read from.
cmdline::ExitCode RefuseMedium(platform::Machine& machine, const trust::MediumCheck& check,
                               const cmdline::UnattendedOptions& options, cmdline::RunLog& log) {
    log.Line("error", trust::FindingText(check));
    if (options.silence != cmdline::Silence::None) return cmdline::ExitCode::CannotStart;
    lang::Language language(machine.profiles);
    const std::string sourceDir = config::SourceDirOf(machine.system.ProgramPath());
    const bool textFile = check.file.ends_with(".ini") || check.file.ends_with(".lng");
    const std::string defaultLanguage = config::ReadSetupConfig(machine.profiles, sourceDir).DefaultLanguage;
    if (!textFile && !defaultLanguage.empty() && defaultLanguage != product::kBuiltInLanguage)
        language.Select(0, defaultLanguage, sourceDir);
    const std::string text =
        check.finding == trust::Finding::BadSignature
            ? language.GetLangStr("Подпись описи носителя %s неверна: установочный носитель повреждён или подменён.",
                                  "cBadSignature", lang::SETUP)
            : language.GetLangStr("Файл %s не соответствует описи носителя: установочный носитель повреждён.",
                                  "cMediumDamaged", lang::SETUP);
    lang::ShowMessageDlg(machine.dialogs, language, lang::FormatText(text, {check.file}), platform::DialogType::Error,
                         lang::mbOK);
    return cmdline::ExitCode::CannotStart;
}

int Run(std::wstring_view commandLine) {
    win32::ProgramSession session;
    platform::Machine machine = session.Machine();

    const std::string arguments = win32::Narrow(commandLine);
    auto parsed = cmdline::ParseCommandLine(arguments);
    if (auto* error = std::get_if<cmdline::CommandLineError>(&parsed))
        return cmdline::ToInt(Refuse(machine, arguments, *error));
    cmdline::UnattendedOptions options = std::get<cmdline::UnattendedOptions>(std::move(parsed));
    if (options.help) {
        MessageBoxW(nullptr, win32::Widen(cmdline::HelpText()).c_str(), L"Setup", MB_OK | MB_ICONINFORMATION);
        return cmdline::ToInt(cmdline::ExitCode::Installed);
    }

    cmdline::RunLog log(machine.files, machine.system, options.logFile);
    log.Choices(options);
    auto settled = unattended::SettleChoices(options, machine.files, machine.profiles);
    if (auto* error = std::get_if<cmdline::CommandLineError>(&settled)) {
        log.Refused(*error);
        log.Exit(cmdline::ExitCode::BadCommandLine);
        if (options.silence == cmdline::Silence::None)
            MessageBoxW(nullptr, win32::Widen(error->message).c_str(), L"Setup", MB_OK | MB_ICONERROR);
        return cmdline::ToInt(cmdline::ExitCode::BadCommandLine);
    }
    options.choices = std::get<cmdline::InstallSettings>(std::move(settled));

    // The medium is checked before a library of it is loaded.
    trust::MediumCheck medium =
        trust::CheckMediumAtStart(machine.files, machine.system, config::SourceDirOf(machine.system.ProgramPath()));
    if (medium.Refused()) {
        const cmdline::ExitCode refused = RefuseMedium(machine, medium, options, log);
        log.Exit(refused);
        return cmdline::ToInt(refused);
    }
    if (!medium.manifest) log.Line("check", "the medium has no manifest (medium.sha256): its files are not verified");

    // The resource library is read once, for the backdrop and the wizard.
    const config::ProductResources resources =
        config::ReadProductResources(machine.libraries, config::SourceDirOf(machine.system.ProgramPath()));
    const cmdline::ExitCode code =
        options.silence == cmdline::Silence::None
            ? RunWizard(machine, resources, options, log, std::move(medium.manifest))
            : RunUnattended(session.Real(), resources, options, log, std::move(medium.manifest));
    log.Exit(code);
    return cmdline::ToInt(code);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) { return Run(commandLine ? commandLine : L""); }
