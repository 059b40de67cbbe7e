/*
 * Runs one uninstall from the command line to the exit code. RunUninstaller parses the arguments
 * and hands a Session either the real machine or a preview machine that writes each change it
 * would make into `plan` instead of making it. Session::Run goes in a fixed order: the install log
 * must exist, an uninstall entry must name this folder, then the log and removal record are read,
 * the language is chosen, the questions are asked unless silent, running programs are closed and
 * the removal runs with progress. Each exit of Run passes through Finished, which writes the
 * optional /LOG file.
 */
#include "uninstall/Uninstaller.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Product.h"
#include "lang/Format.h"
#include "lang/Language.h"
#include "lang/MessageDialog.h"
#include "preview/PreviewMachine.h"
#include "registration/InstallSource.h"
#include "uninstall/CommandLine.h"
#include "uninstall/LanguageSnapshot.h"
#include "uninstall/ProductPrograms.h"
#include "uninstall/Registrations.h"
#include "uninstall/Removal.h"
#include "uninstall/UninstallTexts.h"
#include "text/CaseFold.h"

namespace kl::uninstall {
namespace {

using platform::DialogType;
using platform::RegRoot;

// The folder of the product's language files: the install folder first,
// else the medium it was installed from.
std::string LanguageFile(platform::Machine& machine, const std::string& installDir, const std::string& source,
                         const std::string& name) {
    // Tries the install folder, then the medium. An empty folder is skipped, since it would give a
    // path like "\English.lng" at the root of the current drive. For installDir "C:\KL" and name
    // "English" the first try is "C:\KL\English.lng"; an empty result makes ChooseLanguage fall
    // back to built-in Russian.
    for (const std::string* folder : {&installDir, &source}) {
        const std::string path = *folder + "\\" + name + ".lng";
        if (!folder->empty() && !RefusedForm(path) && machine.files.FileExists(path)) return path;
    }
    return {};
}

// Holds references to the machine, the log file system, the plan, the command line and the window,
// so each must outlive it. Because plan_ is a reference, lines a preview appends while Run works
// are all present when Finished writes the log.
class Session {
public:
    // `plan` is what a preview gathered so far (empty when the removal is
    // made), written first to the log, which goes to `logFiles`.
    Session(platform::Machine& machine, platform::FileSystem& logFiles, const std::string& plan,
            const CommandLine& line, ProgressWindow& window)
        : machine_(machine),
          logFiles_(logFiles),
          plan_(plan),
          line_(line),
          window_(window),
          programPath_(machine.system.ProgramPath()),
          installDir_(ParentOf(programPath_)),
          logPath_(installDir_ + "\\" + product::kInstallLog) {}

    // Each branch calls ChooseLanguage before its first text, since Texts() dereferences
    // language_, which stays empty until then.
    int Run() {
        if (!machine_.files.FileExists(logPath_)) {
            ChooseLanguage();
            Show(DialogType::Information, Texts().NothingToRemove(installDir_));
            return Finished(kExitNothingToRemove, "nothing to remove: " + logPath_ + " is missing\r\n");
        }
        // Only an installation Windows records in this folder is removed:
        // a copy of the uninstaller beside a log of its own removes nothing.
        const std::optional<std::string> entry = FindOwnEntry(machine_.registry, programPath_, installDir_);
        if (!entry) {
            ChooseLanguage();
            Show(DialogType::Error, Texts().NotRecorded(installDir_));
            return Finished(kExitNothingToRemove,
                            "nothing to remove: no installation is recorded in " + installDir_ + "\r\n");
        }
        // A log that cannot be read ends the run without a dialog: no language has been chosen
        // yet, so no text could be shown.
        try {
            record_ = ReadInstallLog(machine_.files, logPath_);
        } catch (const platform::SystemError& error) {
            return Finished(kExitPartly, std::string("failed: ") + logPath_ + " (" + error.what() + ")\r\n");
        }
        // The entry, not the log, says which installation this is.
        record_.productVersion = *entry;
        recorded_ = registration::ReadRemovalRecord(machine_.registry, *entry);
        places_ = FindPlaces(machine_, installDir_, recorded_.programGroup);
        // Chosen only after record_ is read, because the medium fallback in ChooseLanguage finds
        // the install source through record_; in the two earlier branches record_ is still
        // default-constructed.
        ChooseLanguage();
        bool fullRemoval = false;
        // With /S no question is asked, so fullRemoval stays false and the user's data is kept.
        if (!line_.silent) {
            const int answer =
                Ask(DialogType::Confirmation, Texts().RemoveOrRepair(record_), Texts().RemoveOrRepairButtons());
            if (answer == kRepairAnswer) return Repair();
            // Any answer other than repair or yes, closing the dialog included, cancels.
            if (answer != platform::mrYes) return Finished(kExitCancelled, "cancelled by the user\r\n");
            // Only an explicit yes to the second question also removes the user's data.
            fullRemoval =
                Ask(DialogType::Confirmation, Texts().FullRemoval(), Texts().FullRemovalButtons()) == platform::mrYes;
        }
        // Zero means the programs are closed; any other value is the exit code Finished already
        // logged.
        if (const int cancelled = CloseRunningPrograms(); cancelled != 0) return cancelled;
        const RemovalReport report = RemoveWithProgress(fullRemoval);
        // A single failed item is enough to turn the closing message into a warning.
        if (!line_.silent)
            Show(report.Any(Outcome::Failed) ? DialogType::Warning : DialogType::Information,
                 Texts().Closing(record_, report));
        return Finished(report.ExitCode(), report.LogText());
    }

private:
    // Builds a fresh UninstallTexts on each call; valid only after ChooseLanguage.
    UninstallTexts Texts() const { return UninstallTexts(*language_); }

    // Unlike Show, Ask does not check for silence: it is only called when the run is not silent.
    int Ask(DialogType type, const std::string& text, const std::vector<platform::DialogButton>& buttons) {
        return machine_.dialogs.ShowMessage(type, Texts().Title(type), text, buttons);
    }

    void Show(DialogType type, const std::string& text) {
        // Silent runs show nothing at all.
        if (!line_.silent) lang::ShowMessageDlg(machine_.dialogs, *language_, text, type, lang::mbOK);
    }

    // The texts come in the language the product was installed in: the
    // one its settings file names.
    void ChooseLanguage() {
        // A missing settings file or key yields "Russian", the built-in language.
        const std::string name =
            machine_.profiles.ReadString(installDir_ + "\\" + product::kSettingsFile, "User", "Language", "Russian");
        // Russian, or a name that could not be a plain file name, selects the built-in texts
        // without any file lookup.
        const std::string file = text::TextEqual(name, "Russian") || RefusedElementName(name)
                                     ? std::string()
                                     : LanguageFile(machine_, installDir_, InstallSource(), name);
        // Index 0 is always the built-in Russian; a language read from a file is index 1 and gets
        // the file's folder.
        snapshot_.emplace(machine_.profiles, file);
        language_.emplace(*snapshot_);
        language_->SetRussianIndex(0);
        if (file.empty())
            language_->Select(0, "Russian", {});
        else
            language_->Select(1, name, ParentOf(file));
    }

    static bool RefusedElementName(const std::string& name) {
        // Refuses any separator or reserved character and the names "." and "..", so "..\x" or
        // "C:x" cannot lead LanguageFile out of its folder.
        return name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos || name == "." || name == "..";
    }

    std::string InstallSource() {
        // An empty string when the installation records no medium.
        return machine_.registry.ReadString(RegRoot::LocalMachine, UninstallKey(record_), registration::kInstallSource)
            .value_or("");
    }

    int CloseRunningPrograms() {
        // The callback decides whether the programs may be closed: a silent run agrees without
        // asking, otherwise only yes to the warning does.
        const Closing closing = uninstall::CloseRunningPrograms(machine_.desktop, [&] {
            return line_.silent ||
                   lang::ShowMessageDlg(machine_.dialogs, *language_, Texts().ProgramsRunning(record_),
                                        DialogType::Warning, lang::mbYes | lang::mbNo) == platform::mrYes;
        });
        if (closing == Closing::Closed) return 0;
        if (closing == Closing::StillRunning) Show(DialogType::Error, Texts().ProgramStillRunning(record_));
        // Refused is only logged, since the user chose it; any other outcome that is not Closed
        // gets the "did not close" line.
        return Finished(kExitCancelled, closing == Closing::Refused
                                            ? "cancelled: the user kept the product's programs running\r\n"
                                            : "cancelled: a program of the product did not close\r\n");
    }

    // Adapts the removal's progress calls to the window. With a null window, as in silent runs,
    // both calls do nothing.
    class PhaseTexts : public RemovalProgress {
    public:
        PhaseTexts(ProgressWindow* window, UninstallTexts texts) : window_(window), texts_(texts) {}
        void Enter(Phase phase) override {
            if (window_) window_->ShowStatus(texts_.Status(phase));
        }
        void Advance(std::size_t done, std::size_t total) override {
            if (window_) window_->ShowProgress(done, total);
        }

    private:
        ProgressWindow* window_;
        UninstallTexts texts_;
    };

    RemovalReport RemoveWithProgress(bool fullRemoval) {
        // A silent run never opens the window.
        ProgressWindow* window = line_.silent ? nullptr : &window_;
        if (window) window->Open(Texts().ProgressCaption(record_));
        PhaseTexts progress(window, Texts());
        RemovalReport report =
            RemoveInstallation(machine_, places_, record_, recorded_, {programPath_, fullRemoval}, progress);
        if (window) window->Close();
        return report;
    }

    // Starts setup.exe from the recorded medium, with the medium as its working folder, and ends
    // at once without waiting for it; only a started setup yields kExitRemoved. For source "D:"
    // the program is "D:\setup.exe".
    int Repair() {
        const std::string source = InstallSource();
        // Built before the empty check, but the empty case returns before it is used.
        const std::string setup = source + "\\setup.exe";
        if (source.empty()) {
            Show(DialogType::Error, Texts().NoSourceRecorded(record_));
            return Finished(kExitCancelled, "repair: the installation records no medium\r\n");
        }
        if (RefusedForm(setup) || !machine_.files.FileExists(setup)) {
            Show(DialogType::Error, Texts().NoMedium(source));
            return Finished(kExitCancelled, "repair: " + setup + " is missing\r\n");
        }
        if (!machine_.shell.Open(setup, "", source)) {
            Show(DialogType::Error, Texts().NoMedium(source));
            return Finished(kExitCancelled, "repair: " + setup + " did not start\r\n");
        }
        return Finished(kExitRemoved, "repair: started " + setup + "\r\n");
    }

    // Writes the /LOG file, when asked for; a log that cannot be written
    // does not change the outcome.
    int Finished(int exitCode, const std::string& lines) {
        // Without /LOG only the code is returned.
        if (line_.logPath.empty()) return exitCode;
        // The log is the preview's plan, then the outcome lines, then "exit code: " and the
        // number; a real removal has an empty plan.
        const std::string text = plan_ + lines + "exit code: " + std::to_string(exitCode) + "\r\n";
        try {
            // A write failure is swallowed so the exit code stays that of the removal.
            logFiles_.CreateFile(line_.logPath)->Write(std::as_bytes(std::span(text)));
        } catch (const platform::SystemError&) {
        }
        return exitCode;
    }

    platform::Machine& machine_;
    platform::FileSystem& logFiles_;
    // Referenced, not copied, so it reflects what a preview appends during Run.
    const std::string& plan_;
    const CommandLine& line_;
    ProgressWindow& window_;
    const std::string programPath_;
    const std::string installDir_;
    const std::string logPath_;
    std::optional<LanguageSnapshot> snapshot_;  // read once: the removal deletes the file
    // Empty until ChooseLanguage; Texts, Show and the running-programs prompt all dereference it.
    std::optional<lang::Language> language_;
    InstallRecord record_;
    registration::RemovalRecord recorded_;
    Places places_;
};

}  // namespace

// Returns kExitBadCommandLine for arguments ParseCommandLine refuses; otherwise the code of a
// Session run.
int RunUninstaller(platform::Machine& machine, std::span<const std::string> arguments, ProgressWindow& window) {
    const std::optional<CommandLine> line = ParseCommandLine(arguments);
    if (!line) {
        // Asked for silence, it stays silent even about the rest.
        const bool silent = std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
            // Each argument is compared whole, ignoring case, so "/s" counts but "/Sx" does not.
            return text::TextEqual(argument, "/S") || text::TextEqual(argument, "/WHATIF");
        });
        // The installation is not looked up for a bad command line, so the error comes from a
        // Language with no file selected.
        lang::Language builtIn(machine.profiles);
        if (!silent)
            lang::ShowMessageDlg(machine.dialogs, builtIn, UninstallTexts(builtIn).BadCommandLine(), DialogType::Error,
                                 lang::mbOK);
        return kExitBadCommandLine;
    }
    // A preview is the removal made on a machine that changes nothing: each
    // change it would make is a line of the log, before the lines of its
    // report.
    std::string plan;
    // Without /WHATIF the session works on the real machine and the plan stays empty.
    if (!line->whatIf) return Session(machine, machine.files, plan, *line, window).Run();
    preview::PreviewMachine preview(machine, [&plan](std::string_view kind, std::string_view text) {
        // Each change the preview would make becomes a line "kind: text" of the plan.
        plan.append(kind).append(": ").append(text).append("\r\n");
    });
    platform::Machine previewed = preview.Machine();
    // The log still goes through machine.files, the real file system, so a preview's /LOG file is
    // really written while everything else goes through the previewed machine.
    return Session(previewed, machine.files, plan, *line, window).Run();
}

}  // namespace kl::uninstall
