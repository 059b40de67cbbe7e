#include "unattended/UnattendedRun.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

#include "cmdline/StartupChecks.h"
#include "guard/RunningApps.h"
#include "text/CaseFold.h"

namespace kl::unattended {
namespace {

using cmdline::ExitCode;
using wizard::TWizardDlg;

ExitCode Refuse(cmdline::RunLog& log, const cmdline::CommandLineError& error) {
    log.Refused(error);
    return ExitCode::BadCommandLine;
}

ExitCode ChooseLanguage(TWizardDlg& wizard, const std::string& requested, cmdline::RunLog& log) {
    const std::vector<std::string>& items = wizard.SelectLangCmb.Items();
    const auto matched = cmdline::MatchLanguage(requested, items);
    if (const auto* error = std::get_if<cmdline::CommandLineError>(&matched)) return Refuse(log, *error);
    const auto at = std::find(items.begin(), items.end(), std::get<std::string>(matched));
    wizard.SelectLangCmb.SetItemIndex(static_cast<int>(at - items.begin()));
    wizard.SelectLangCmbChange();
    return ExitCode::Installed;
}

// The folder page's check, made before its Next so that nobody is asked: a
// refused folder ends the run, and the files a folder already holds count as
// agreed to by whoever named it.
ExitCode CheckFolder(TWizardDlg& wizard, cmdline::RunLog& log) {
    const wizard::FolderVerdict verdict = wizard.JudgeChosenFolder();
    if (verdict.Refused()) {
        log.Line("check", wizard.FolderText(verdict));
        return ExitCode::ChoicesRefused;
    }
    if (verdict.kind == wizard::FolderVerdict::HoldsFiles) {
        log.Line("question", wizard.FolderText(verdict) + " -> yes");
        wizard.AcceptFilesIn(verdict.folder);
    }
    return ExitCode::Installed;
}

// The checks the group page makes when it opens, made whatever shortcuts
// were chosen: an administrator wants them on every machine.
ExitCode CheckMachine(TWizardDlg& wizard, platform::FileSystem& files, cmdline::RunLog& log) {
    const config::Environment& env = wizard.Env();
    if (!env.PrevVersion.empty() && env.PrevVersion[0] == '4' && text::TextEqual(env.InstallDir, env.PrevPath)) {
        log.Line("check", "version 4 is installed in " + env.InstallDir +
                              ": version 5 cannot be installed over it; choose another folder with /DIR");
        return ExitCode::ChoicesRefused;
    }
    const auto need = static_cast<std::int64_t>(wizard.Config().NeedDiskSpace);
    const std::int64_t free = files.FreeBytes(env.InstallDir);
    if (need > free) {
        log.Line("check", "too little free space for " + env.InstallDir + ": " + std::to_string(need) +
                              " bytes needed, " + std::to_string(free) + " free");
        return ExitCode::ChoicesRefused;
    }
    return ExitCode::Installed;
}

// A running program of the product ends the run unless the command line
// allows closing it.
ExitCode CheckRunningPrograms(platform::Desktop& desktop, const cmdline::InstallSettings& choices,
                              cmdline::RunLog& log) {
    if (choices.closeApplications.value_or(false)) return ExitCode::Installed;
    for (const std::string_view className : guard::kProductWindowClasses)
        if (guard::FindProductWindow(desktop, className)) {
            log.Line("check", "a program of the product is running (window class " + std::string(className) +
                                  "); close it, or allow closing it with /CLOSEAPPLICATIONS");
            return ExitCode::Cancelled;
        }
    return ExitCode::Installed;
}

// Ticks an option as wanted, when the wizard offers it on this machine.
void Choose(ui::Control& box, bool wanted, std::string_view name, cmdline::RunLog& log) {
    if (wanted && !box.Visible()) log.Line("note", std::string(name) + " is not offered here; skipped");
    box.SetChecked(wanted && box.Visible());
}

void ChooseIcons(TWizardDlg& wizard, const cmdline::Icons& icons, cmdline::RunLog& log) {
    Choose(wizard.AddLinkToStartCBx, icons.group, cmdline::kIconNames[0], log);
    Choose(wizard.AddLinkToDeskTopCBx, icons.desktop, cmdline::kIconNames[1], log);
    Choose(wizard.AddLinkToQuickLaunchCBx, icons.quickLaunch, cmdline::kIconNames[2], log);
}

// The installation the pages describe, for the rules of which file kinds it
// registers.
Installation InstallationOf(const TWizardDlg& wizard) {
    return {wizard.Config().VoiceVersion, wizard.Env().clientServer, wizard.ServerRb.Checked()};
}

// Ticks the kinds wanted that this installation registers, hidden boxes
// included: the wizard registers the remote-control scripts of a
// client-server server with their box hidden, and so does this run.
void ChooseFileKinds(TWizardDlg& wizard, const FileKindSet& kinds, cmdline::RunLog& log) {
    const Installation installation = InstallationOf(wizard);
    for (const FileKindFacts& facts : kFileKinds) {
        const bool wanted = kinds.Has(facts.kind);
        const bool offered = Registers(installation, facts.offer);
        if (wanted && !offered) log.Line("note", std::string(facts.name) + " is not offered here; skipped");
        wizard.BoxOf(facts.kind).SetChecked(wanted && offered);
    }
}

}  // namespace

ExitCode PrepareInstallation(TWizardDlg& wizard, const cmdline::InstallSettings& choices, cmdline::RunLog& log) {
    if (auto error = cmdline::CheckEdition(choices, wizard.Env().clientServer)) return Refuse(log, *error);
    if (choices.language)
        if (ExitCode code = ChooseLanguage(wizard, *choices.language, log); code != ExitCode::Installed) return code;

    wizard.NextBtnClick();
    if (wizard.CurrentPage() == wizard::Page::InstallType) {
        const bool client = choices.type == cmdline::InstallType::Client;
        wizard.ServerRb.SetChecked(!client);
        wizard.ClientRb.SetChecked(client);
        wizard.NextBtnClick();
    }
    // The licence counts as accepted by whoever runs the installation.
    wizard.YesBtnClick();
    wizard.NextBtnClick();
    if (choices.folder) {
        wizard.PathEdit.SetCaption(*choices.folder);
        wizard.PathEditChange();
    }
    if (ExitCode code = CheckFolder(wizard, log); code != ExitCode::Installed) return code;
    wizard.NextBtnClick();
    if (choices.icons) ChooseIcons(wizard, *choices.icons, log);
    if (ExitCode code = CheckMachine(wizard, wizard.Machine().files, log); code != ExitCode::Installed) return code;
    if (ExitCode code = CheckRunningPrograms(wizard.Machine().desktop, choices, log); code != ExitCode::Installed)
        return code;

    wizard.NextBtnClick();
    if (wizard.CurrentPage() == wizard::Page::Group) {
        if (choices.group) wizard.PathEdit.SetCaption(*choices.group);
        wizard.NextBtnClick();
    }
    if (choices.fileKinds) ChooseFileKinds(wizard, *choices.fileKinds, log);
    wizard.NextBtnClick();
    return ExitCode::Installed;
}

ExitCode Install(TWizardDlg& wizard, cmdline::RunLog& log) {
    wizard.NextBtnClick();
    if (!wizard.Installed()) {
        // The failure page, left with its offer taken: nobody is there to
        // decide, and a machine half installed helps no one.
        log.Line("result", "the installation failed; the computer is put back as it was before");
        wizard.NextBtnClick();
        return ExitCode::InstallFailed;
    }
    const int failed = wizard.FailedCopies();
    const int atRestart = wizard.FilesAtRestart();
    if (failed > 0) log.Line("result", std::to_string(failed) + " file(s) could not be copied");
    if (atRestart > 0)
        log.Line("result", std::to_string(atRestart) +
                               " file(s) in use are replaced when Windows next starts; a restart completes the "
                               "installation");
    return cmdline::InstalledCode(failed, atRestart);
}

cmdline::InstallSettings SettingsOf(const TWizardDlg& wizard) {
    const install::InstallChoices choices = wizard.Choices();
    cmdline::InstallSettings settings;
    settings.folder = wizard.Env().InstallDir;
    settings.icons = cmdline::Icons{choices.addLinkToStart, choices.addLinkToDeskTop, choices.addLinkToQuickLaunch};
    if (choices.addLinkToStart) settings.group = choices.groupName;
    const Installation installation = InstallationOf(wizard);
    FileKindSet kinds;
    for (const FileKindFacts& facts : kFileKinds)
        kinds.Set(facts.kind, wizard.BoxOf(facts.kind).Checked() && Registers(installation, facts.offer));
    settings.fileKinds = kinds;
    if (!choices.language.empty()) settings.language = choices.language;
    if (wizard.Env().clientServer)
        settings.type = choices.server ? cmdline::InstallType::Server : cmdline::InstallType::Client;
    return settings;
}

}  // namespace kl::unattended
