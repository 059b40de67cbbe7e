/*
 * Builds the machine for the removal tests and drives install and removal on it. The constructor
 * sets the shell folders and plants what other programs keep: registry keys, a counted library,
 * shortcuts and a win.ini entry. Install lays a medium in D:\, runs the unattended prepare and
 * install steps through the wizard, takes the medium out and scripts the entry points of the
 * installed libraries. InsertLogLine and AppendToLog change install.log between Install and
 * Remove. Remove and RemoveAs find the uninstall entry recorded for the folder and call
 * uninstall::RemoveInstallation the way the installed uninstaller would.
 */
#include "UninstallScene.h"

#include <gtest/gtest.h>

#include "../wizard/WizardFixture.h"
#include "../wizard/WizardWalk.h"
#include "cmdline/RunLog.h"
#include "install/SharedFiles.h"
#include "registration/RemovalRecord.h"
#include "uninstall/Registrations.h"
#include "unattended/UnattendedRun.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// The install script: a program for every file kind, the uninstaller, a
// language file, the printer library, a read-only cover page copied only
// where none is, and the version library for the system folder.
constexpr const char* kScript =
    "[directory list]\nout=OUT\nlog=DATA\\LOG\n"
    "[file list]\nkoralink.exe=koralink.exe\nklmanager.exe=klmanager.exe\nlogbook.exe=logbook.exe\n"
    "phbook.exe=phbook.exe\nklsched.exe=klsched.exe\nscripted.exe=scripted.exe\nkluninst.exe=kluninst.exe\n"
    "English.lng=English.lng\nklprtstp.dll=klprtstp.dll\nkrlnkf32.dll=$\\krlnkf32.dll\n"
    "[if not exist]\ncover.klc=OUT\\cover.klc\n"
    "[common shortcut list]\nkoralink.exe /settings=Настройка Koralink\n";

// The English texts of the shortcuts and of the uninstaller.
constexpr const char* kEnglish =
    "[COMMON]\ncApplication1=Log Book\ncApplication2=Phone Book\ncApplication3=Message Manager\n"
    "cApplication4=Schedule\ncApplication5=Script Editor\ncHelpLnk=%s Help\ncHomePage=Official Support Site\n"
    "cInformation=Information\ncOk=OK\n"
    "[KORALINK]\ncConfirm=Confirm\n"
    "[SETUP]\ncDeleteKoralink=Uninstall %s\ncDelRepFiles=remove/repair\ncMailToAs=Write to Us\n"
    "[Uninstall]\ncRemoveOrRepair=Remove %s %s or repair it?\ncRemoveButton=&Remove\n"
    "cRepairButton=R&epair\ncFullRemoval=Remove your data too?\ncKeepDataButton=&Keep\n"
    "cRemoveAllButton=Remove &all\ncRemoved=%s %s has been removed.\ncKeptItems=Left in place:\n";

constexpr const char* kProgramsOfTheMedium[] = {"koralink.exe", "klmanager.exe", "logbook.exe",
                                                "phbook.exe",   "klsched.exe",   "scripted.exe",
                                                "kluninst.exe", "klprtstp.dll",  "krlnkf32.dll"};

// Lays the medium in D:\ and returns the paths of its files.
std::vector<std::string> LayMediumOf(MemoryMachine& m, const InstallPlan& plan) {
    // VoiceVersion follows plan.voice. Russian is the medium's own language, and plan.language can
    // replace it through the run's settings.
    LayMedium(m,
              "ProductName=Koralink\nVersionNumber=" + plan.version +
                  "\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=1000\nLanguage=Russian\nVoiceVersion=" +
                  (plan.voice ? "1" : "0") + "\n" + kScript,
              3);
    m.libraries.Add("D:\\res.dll");
    std::vector<std::string> laid = {"D:\\setup.ini"};
    // The client-server edition carries the same script as server.ini and as client.ini, and both
    // count as medium files to take out.
    if (plan.clientServer) {
        MakeClientServer(m);
        for (const char* script : {"D:\\server.ini", "D:\\client.ini"}) {
            m.AddProfile(script, kScript);
            laid.push_back(script);
        }
    }
    for (const char* name : kProgramsOfTheMedium) {
        laid.push_back(std::string("D:\\") + name);
        m.files.AddFile(laid.back(), std::string("bytes of ") + name);
    }
    laid.push_back("D:\\cover.klc");
    // The cover page is read-only on the medium; TakeOut clears that before it removes the file.
    m.files.AddFile(laid.back(), "cover page", platform::attr::Archive | platform::attr::ReadOnly);
    laid.push_back("D:\\English.lng");
    m.AddProfile(laid.back(), kEnglish);
    return laid;
}

void TakeOut(MemoryMachine& m, const std::vector<std::string>& medium) {
    for (const std::string& path : medium) {
        // Leaves Archive as the only attribute, which clears ReadOnly from the cover page before
        // its removal.
        m.files.SetAttributes(path, platform::attr::Archive);
        m.files.RemoveFile(path);
    }
}

}  // namespace

bool Lists(const uninstall::RemovalReport& report, uninstall::Outcome outcome, std::string_view part) {
    for (const uninstall::ReportItem* item : report.Of(outcome))
        if (item->what.find(part) != std::string::npos) return true;
    return false;
}

UninstallScene::UninstallScene() {
    machine.files.AddDrive('d');
    machine.registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                         kProgramFiles);
    machine.shell.shFolder[23] = kPrograms;
    machine.shell.shFolder[25] = kDesktop;
    machine.shell.shFolder[26] = kAppData;
    machine.registry.Set(RegRoot::CurrentUser, "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         "SendTo", kSendTo);
    // These folders exist before the install, so they appear in the first snapshot, and a removal
    // that deleted one would show as a difference.
    for (const char* folder : {kProgramFiles, kPrograms, kDesktop, kSendTo, kQuickLaunch})
        machine.files.AddDirectory(folder);
    machine.files.AddDirectory(machine.system.spooler.folder);

    // What other programs keep beside the product's entries.
    machine.registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Viewer",
                         "DisplayName", "Viewer");
    machine.registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\viewer.exe",
                         "", "viewer.exe");
    machine.registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", ".txt",
                         "notepad.exe ^.txt");
    machine.registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Office\\8.0\\Word\\Viewer", "Flags", "8192");
    machine.registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Dialer", "Path", "C:\\Dialer");
    machine.registry.Set(RegRoot::ClassesRoot, ".txt", "", "txtfile");
    // Another program's library with a count of 1; the hostile-log rows check that the count stays
    // 1.
    machine.registry.WriteDword(RegRoot::LocalMachine, install::kSharedFilesKey, "C:\\WINDOWS\\system32\\other.dll", 1);
    machine.files.AddFile("C:\\WINDOWS\\system32\\other.dll", "another program's library");
    machine.files.AddFile(std::string(kDesktop) + "\\Viewer.lnk", "another program's shortcut");
    machine.files.AddFile(std::string(kPrograms) + "\\Viewer\\Viewer.lnk", "another program's shortcut");
    // A win.ini entry of another program, so the snapshot comparison also shows changes to
    // win.ini.
    machine.profiles.SetWinIni("Viewer", "Path", "C:\\Viewer");
}

Installed UninstallScene::Install(const std::string& dir, const InstallPlan& plan) {
    const std::vector<std::string> medium = LayMediumOf(machine, plan);
    {
        // The block ends the wizard and the run log before TakeOut removes the medium.
        StartedWizard started(machine);
        cmdline::RunLog log(machine.files, machine.system, std::nullopt);
        cmdline::InstallSettings settings;
        settings.folder = dir;
        // The install type is set only for the client-server edition; other editions keep the
        // default.
        if (plan.clientServer)
            settings.type = plan.client ? cmdline::InstallType::Client : cmdline::InstallType::Server;
        if (!plan.language.empty()) settings.language = plan.language;
        // EXPECT, not ASSERT, so a failed install still reports and returns, and the test goes on.
        EXPECT_EQ(unattended::PrepareInstallation(started.wizard, settings, log), cmdline::ExitCode::Installed);
        EXPECT_EQ(unattended::Install(started.wizard, log), cmdline::ExitCode::Installed);
    }
    TakeOut(machine, medium);

    // Scripted after the install. PrinterDelete and RemoveService raise their counters and return
    // the new count, and GetVer always answers 3.
    ScriptedLibrary& printer = machine.libraries.Add(dir + "\\klprtstp.dll");
    printer.entries["PrinterDelete"] = [this](auto) { return ++printerDeletes; };
    ScriptedLibrary& version = machine.libraries.Add(kSharedLibrary);
    version.entries["GetVer"] = [](auto) { return 3; };
    version.entries["RemoveService"] = [this](auto) { return ++serviceRemovals; };
    // For example, version "5.0" gives "Koralink 5.0".
    return {dir, "Koralink " + plan.version};
}

void UninstallScene::InsertLogLine(const Installed& in, std::size_t number, std::string_view line) {
    std::string text = machine.files.Contents(in.Log());
    std::size_t at = 0;
    // Skips number − 1 CR LF ends, so for number 5 the insertion point follows the fourth line;
    // the log must already have that many lines.
    for (std::size_t n = 1; n < number; ++n) at = text.find("\r\n", at) + 2;
    // Stored in the log's ANSI form, the same as the lines written by the install.
    text.insert(at, machine.files.ToAnsi(line) + "\r\n");
    machine.files.AddFile(in.Log(), text);
}

void UninstallScene::AppendToLog(const Installed& in, std::string_view text) {
    // No CR LF is added, so the text becomes an unterminated last line.
    machine.files.AddFile(in.Log(), machine.files.Contents(in.Log()) + machine.files.ToAnsi(text));
}

uninstall::RemovalReport UninstallScene::Remove(const Installed& in, bool fullRemoval) {
    // Reads the log as it stands now, so a second run sees only what the first run left in it.
    return RemoveAs(in, uninstall::ReadInstallLog(machine.files, in.Log()), fullRemoval);
}

// As the uninstaller in `in.dir` removes: the installation its uninstall
// entry records there, whatever the log says it is.
uninstall::RemovalReport UninstallScene::RemoveAs(const Installed& in, const uninstall::InstallRecord& record,
                                                  bool fullRemoval) {
    platform::Machine m = machine.Machine();
    const std::optional<std::string> entry = uninstall::FindOwnEntry(machine.registry, in.Program(), in.dir);
    // Without an entry for this folder the test fails, and an empty report is returned.
    if (!entry) {
        ADD_FAILURE() << "no uninstall entry records " << in.dir;
        return {};
    }
    uninstall::InstallRecord log = record;
    // The entry's name replaces the version in the log, so the removal always acts as the
    // installation that the uninstall entry records.
    log.productVersion = *entry;
    const registration::RemovalRecord recorded = registration::ReadRemovalRecord(machine.registry, *entry);
    // The places to clean are found from the folder and from the program group recorded at install
    // time.
    const uninstall::Places places = uninstall::FindPlaces(m, in.dir, recorded.programGroup);
    NullProgress progress;
    return uninstall::RemoveInstallation(m, places, log, recorded, {in.Program(), fullRemoval}, progress);
}

}  // namespace kl::test
