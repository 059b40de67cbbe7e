// A machine with the product installed by the setup program itself: the
// wizard's pages walked with the choices of an unattended run and the
// install sequence run to its end, from a medium in D:\ whose script copies
// a program for every file kind, the uninstaller, the printer library, a
// read-only cover page and the version library that the system folder
// shares. Around it stands what other programs keep in the same places, so
// that a removal that takes too much shows as well as one that leaves
// something behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/MachineSnapshot.h"
#include "support/MemoryMachine.h"
#include "uninstall/Removal.h"

namespace kl::test {

inline constexpr const char* kProgramFiles = "C:\\Program Files";
inline constexpr const char* kPrograms = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs";
inline constexpr const char* kDesktop = "C:\\Documents and Settings\\All Users\\Desktop";
inline constexpr const char* kSendTo = "C:\\Documents and Settings\\user\\SendTo";
inline constexpr const char* kAppData = "C:\\Documents and Settings\\user\\Application Data";
inline constexpr const char* kQuickLaunch =
    "C:\\Documents and Settings\\user\\Application Data\\Microsoft\\Internet Explorer\\Quick Launch";
inline constexpr const char* kSharedLibrary = "C:\\WINDOWS\\system32\\krlnkf32.dll";

// What is installed: the version and edition of the medium, and the
// choices of the run.
struct InstallPlan {
    std::string version = "5.0";
    bool voice = true;          // the voice edition
    bool clientServer = false;  // the client-server edition...
    bool client = false;        // ...installed as its client, else as its server
    std::string language;       // as /LANG names it; empty for the medium's own
};

struct Installed {
    std::string dir;
    std::string productVersion;  // "Koralink 5.0"

    std::string Log() const { return dir + "\\install.log"; }
    std::string Program() const { return dir + "\\kluninst.exe"; }
    std::string Group() const { return std::string(kPrograms) + "\\" + productVersion; }
};

class NullProgress : public uninstall::RemovalProgress {
public:
    void Enter(uninstall::Phase) override {}
    void Advance(std::size_t, std::size_t) override {}
};

bool Lists(const uninstall::RemovalReport& report, uninstall::Outcome outcome, std::string_view part);

class UninstallScene {
public:
    UninstallScene();

    // Installs the product from a medium laid in D:\ for the run and taken
    // out after it; the installed product's libraries answer the
    // uninstaller, counting its calls.
    Installed Install(const std::string& dir, const InstallPlan& plan = {});

    // Inserts `line` into install.log so that it becomes line `number`.
    void InsertLogLine(const Installed& in, std::size_t number, std::string_view line);
    // Appends `text` to install.log as it stands, without a line end.
    void AppendToLog(const Installed& in, std::string_view text);

    uninstall::RemovalReport Remove(const Installed& in, bool fullRemoval = false);
    uninstall::RemovalReport RemoveAs(const Installed& in, const uninstall::InstallRecord& record,
                                      bool fullRemoval = false);

    MemoryMachine machine;
    int printerDeletes = 0;
    int serviceRemovals = 0;
};

}  // namespace kl::test
