// A machine with the product installed the way the setup program leaves it:
// files, shortcuts, a counted shared file, install.log, registry and win.ini
// entries, and the product's two libraries where the installation put them.
#pragma once

#include <string>
#include <vector>

#include "support/MemoryMachine.h"
#include "install/SharedFiles.h"
#include "uninstall/Removal.h"

namespace kl::test {

inline constexpr const char* kProgramFiles = "C:\\Program Files";
inline constexpr const char* kPrograms = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs";
inline constexpr const char* kDesktop = "C:\\Documents and Settings\\All Users\\Desktop";
inline constexpr const char* kSendTo = "C:\\Documents and Settings\\user\\SendTo";
inline constexpr const char* kAppData = "C:\\Documents and Settings\\user\\Application Data";
inline constexpr const char* kSystem = "C:\\WINDOWS\\system32";
inline constexpr const char* kSharedLibrary = "C:\\WINDOWS\\system32\\krlnkf32.dll";

struct Installed {
    std::string dir;
    std::string productVersion;  // "Koralink 5.0"
    std::vector<std::string> logLines;

    std::string Log() const { return dir + "\\install.log"; }
    std::string Program() const { return dir + "\\kluninst.exe"; }
    std::string Group() const { return std::string(kPrograms) + "\\" + productVersion; }
};

class NullProgress : public uninstall::RemovalProgress {
public:
    void Enter(uninstall::Phase) override {}
    void Advance(std::size_t, std::size_t) override {}
};

inline bool Lists(const uninstall::RemovalReport& report, uninstall::Outcome outcome, std::string_view part) {
    for (const uninstall::ReportItem* item : report.Of(outcome))
        if (item->what.find(part) != std::string::npos) return true;
    return false;
}

class UninstallScene {
public:
    UninstallScene() {
        machine.registry.Set(platform::RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                             "ProgramFilesDir", kProgramFiles);
        machine.shell.shFolder[23] = kPrograms;
        machine.shell.shFolder[25] = kDesktop;
        machine.shell.shFolder[26] = kAppData;
        machine.registry.Set(platform::RegRoot::CurrentUser,
                             "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "SendTo",
                             kSendTo);
        // What other programs keep in the system's shared lists.
        machine.registry.Set(platform::RegRoot::LocalMachine,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Viewer", "DisplayName",
                             "Viewer");
        machine.registry.Set(platform::RegRoot::LocalMachine,
                             "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\viewer.exe", "", "viewer.exe");
        machine.registry.Set(platform::RegRoot::LocalMachine,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", ".txt", "notepad.exe ^.txt");
        machine.registry.WriteDword(platform::RegRoot::LocalMachine, install::kSharedFilesKey,
                                    "C:\\WINDOWS\\system32\\other.dll", 1);
        for (const char* folder : {kProgramFiles, kPrograms, kDesktop, kSendTo, kAppData})
            machine.files.AddDirectory(folder);
        machine.files.AddDirectory(machine.system.spooler.folder);
        machine.files.AddDirectory(machine.system.tempDir);
    }

    // Installs `productVersion` into `dir` as the setup program would.
    Installed Install(const std::string& dir, const std::string& productVersion) {
        Installed in{dir, productVersion, {}};
        auto& files = machine.files;
        auto& registry = machine.registry;
        using platform::RegRoot;
        in.logLines = {"start: 9:30:15 12.12.2026", "version: " + productVersion,
                       "rootfolder: C:\\Program Files\\Mirel"};
        for (const char* sub : {"OUT", "DATA\\LOG", "DATA"}) {
            files.AddDirectory(dir + "\\" + sub);
            in.logLines.push_back("folder: " + dir + "\\" + sub);
        }
        for (const char* name : {"koralink.url", "koralink.exe", "klmanager.exe", "kluninst.exe", "klprtstp.dll"})
            AddLogged(in, dir + "\\" + name);
        AddLogged(in, dir + "\\OUT\\cover.klc", platform::attr::ReadOnly);
        if (!files.Has(kSharedLibrary)) files.AddFile(kSharedLibrary, "library");
        install::CountSharedCopy(registry, productVersion, kSharedLibrary, kSystem, machine.system.spooler.folder);
        in.logLines.push_back(std::string("file: ") + kSharedLibrary);
        files.AddDirectory(in.Group());
        in.logLines.push_back("folder: " + in.Group());
        AddLogged(in, in.Group() + "\\" + productVersion + ".lnk");
        AddLogged(in, std::string(kSendTo) + "\\Koralink.lnk");
        AddLogged(in, std::string(kDesktop) + "\\" + productVersion + ".lnk");
        AddLogged(in, dir + "\\koralink.ini");
        WriteLog(in);

        const std::string product = productVersion.substr(0, productVersion.rfind(' '));
        const std::string uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productVersion;
        registry.Set(RegRoot::LocalMachine, uninstallKey, "DisplayName", productVersion);
        registry.Set(RegRoot::LocalMachine, uninstallKey, "UninstallString", "\"" + in.Program() + "\"");
        registry.Set(RegRoot::ClassesRoot, ".klx", "", "Koralink.ImageFile");
        registry.Set(RegRoot::ClassesRoot, "Koralink.ImageFile", "", "Koralink Fax");
        const std::string manager = files.ShortPath(dir + "\\klmanager.exe");
        registry.Set(RegRoot::ClassesRoot, "Koralink.ImageFile\\shell\\open\\command", "",
                     "\"" + manager + "\" \"%1\"");
        registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions", ".klx",
                     manager + " ^.klx");
        registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe",
                     product, dir);
        registry.Set(RegRoot::LocalMachine, "Software\\Microsoft\\Office\\8.0\\Word\\Koralink", "Flags", "8192");
        registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Koralink", "Path", dir);
        registry.Set(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Koralink", "DataPath", dir);
        machine.profiles.SetWinIni("Mirel", "Path", dir);
        machine.profiles.SetWinIni("Mirel", "Version", "5.0");

        ScriptedLibrary& printer = machine.libraries.Add(dir + "\\klprtstp.dll");
        printer.entries["PrinterDelete"] = [this](auto) { return ++printerDeletes; };
        ScriptedLibrary& version = machine.libraries.Add(kSharedLibrary);
        version.entries["GetVer"] = [](auto) { return 2; };
        version.entries["RemoveService"] = [this](auto) { return ++serviceRemovals; };
        return in;
    }

    void AddLogged(Installed& in, const std::string& path, std::uint32_t attributes = platform::attr::Archive) {
        machine.files.AddFile(path, "bytes of " + path, attributes);
        in.logLines.push_back("file: " + path);
    }

    void WriteLog(const Installed& in, std::string_view tail = {}) {
        std::string text;
        for (const std::string& line : in.logLines) text += machine.files.ToAnsi(line) + "\r\n";
        machine.files.AddFile(in.Log(), text + std::string(tail));
    }

    uninstall::RemovalReport Remove(const Installed& in, bool fullRemoval = false) {
        return RemoveAs(in, uninstall::ReadInstallLog(machine.files, in.Log()), fullRemoval);
    }

    uninstall::RemovalReport RemoveAs(const Installed& in, const uninstall::InstallRecord& record,
                                      bool fullRemoval = false) {
        platform::Machine m = machine.Machine();
        const uninstall::Places places = uninstall::FindPlaces(m, in.dir);
        NullProgress progress;
        return uninstall::RemoveInstallation(m, places, record, {in.Program(), fullRemoval}, progress);
    }

    MemoryMachine machine;
    int printerDeletes = 0;
    int serviceRemovals = 0;
};

}  // namespace kl::test
