/*
 * Removes the registry and win.ini entries an installation wrote, each only after reading it back
 * and finding that it still names the install folder or this uninstaller. RemoveRegistrations runs
 * the file-type, App Paths, product-key and win.ini steps in that order, and separate functions
 * handle the uninstall entry. Each change, refusal or kept entry is added to the RemovalReport.
 * Parent keys go only through DeleteEmptyKey, so a key another program has added to stays.
 */
#include "uninstall/Registrations.h"

#include <string>

#include "base/FileKind.h"
#include "base/Product.h"
#include "registration/AppPaths.h"
#include "registration/FileTypes.h"
#include "registration/InstallSource.h"
#include "registration/ProductRegistry.h"
#include "registration/RemovalRecord.h"

namespace kl::uninstall {
namespace {

using platform::RegRoot;

constexpr const char* kMirelKey = "SOFTWARE\\Mirel";
// The product's title, as its resource library names it: the word
// processor's keys are named after it.
constexpr const char* kProductTitle = "Koralink";

// Builds the name shown in the report. Any root other than the two tested is shown as
// HKEY_CLASSES_ROOT, and a value name is joined on with a backslash.
std::string Entry(RegRoot root, std::string_view key, std::string_view name = {}) {
    const char* rootName = root == RegRoot::LocalMachine  ? "HKEY_LOCAL_MACHINE\\"
                           : root == RegRoot::CurrentUser ? "HKEY_CURRENT_USER\\"
                                                          : "HKEY_CLASSES_ROOT\\";
    std::string text = rootName + std::string(key);
    if (!name.empty()) text += "\\" + std::string(name);
    return text;
}

void Note(RemovalReport& report, bool removed, std::string what) {
    if (removed)
        report.Add(Outcome::Removed, std::move(what));
    else
        report.Add(Outcome::Failed, std::move(what), "the registry refused the change");
}

// A program path of the install folder, in its long or its short form.
bool StartsHere(const Places& places, std::string_view program) {
    // A command naming "C:\PROGRA~1\K\app.exe" matches when that is the short form of the install
    // folder.
    return IsBelow(program, places.installDir) ||
           (!places.shortInstallDir.empty() && IsBelow(program, places.shortInstallDir));
}

void RemoveFileKind(platform::Registry& registry, const Places& places, const FileKindFacts& kind,
                    RemovalReport& report) {
    const std::string commandKey = std::string(kind.progId) + "\\shell\\open\\command";
    const std::optional<std::string> command = registry.ReadString(RegRoot::ClassesRoot, commandKey, "");
    // The type counts as the installation's only while its open command starts a program in the
    // install folder; otherwise neither the class key nor the extension is touched.
    if (command && StartsHere(places, CommandProgram(*command))) {
        // The extension's default value goes only while it still points at this type. If it now
        // points elsewhere, the extension key stays and is reported as kept.
        if (registry.ReadString(RegRoot::ClassesRoot, kind.extension, "") == kind.progId) {
            const bool removed = registry.DeleteValue(RegRoot::ClassesRoot, kind.extension, "");
            Note(report, removed, Entry(RegRoot::ClassesRoot, kind.extension));
            registry.DeleteEmptyKey(RegRoot::ClassesRoot, kind.extension);
        } else if (registry.KeyExists(RegRoot::ClassesRoot, kind.extension)) {
            report.Add(Outcome::Kept, Entry(RegRoot::ClassesRoot, kind.extension), "opens with another program");
        }
        Note(report, registry.DeleteKeyTree(RegRoot::ClassesRoot, kind.progId),
             Entry(RegRoot::ClassesRoot, kind.progId));
    }
    const std::optional<std::string> listed =
        registry.ReadString(RegRoot::LocalMachine, registration::kExtensionListKey, kind.extension);
    // The program is the text before the last " ^": "C:\K\app.exe ^.x" gives "C:\K\app.exe". With
    // no marker, the whole value is tested.
    if (listed && StartsHere(places, listed->substr(0, listed->rfind(" ^"))))
        Note(report, registry.DeleteValue(RegRoot::LocalMachine, registration::kExtensionListKey, kind.extension),
             Entry(RegRoot::LocalMachine, registration::kExtensionListKey, kind.extension));
}

// The word processor's keys are made for the product when it has none:
// they go while empty, up to the maker's own key.
void RemoveEmptyParents(platform::Registry& registry, std::string key, std::string_view stop) {
    // Deletes upward one key at a time. It stops at the stop key, at an empty name, or at the
    // first key that is not empty or cannot be deleted.
    while (!key.empty() && !SamePath(key, stop) && registry.DeleteEmptyKey(RegRoot::LocalMachine, key))
        key = ParentOf(key);
}

// Deletes the value when it names the install folder.
bool RemoveFolderValue(platform::Registry& registry, const Places& places, std::string_view key, std::string_view name,
                       RemovalReport& report) {
    const std::optional<std::string> folder = registry.ReadString(RegRoot::LocalMachine, key, name);
    // Returns true whenever the value named the install folder, even if deleting it failed, so
    // callers go on to the keys above.
    if (!folder || !SamePath(*folder, places.installDir)) return false;
    Note(report, registry.DeleteValue(RegRoot::LocalMachine, key, name), Entry(RegRoot::LocalMachine, key, name));
    return true;
}

void RemoveAppPaths(platform::Registry& registry, const Places& places, const InstallRecord& record,
                    RemovalReport& report) {
    const std::string productName = record.ProductName();
    // Nothing here happens unless this product's App Paths value named the install folder.
    if (productName.empty() || !RemoveFolderValue(registry, places, product::kAppPathKey, productName, report)) return;
    // The word processor's keys are named after the product's title, which
    // every installation of the product shares: they go with the last one.
    if (!registry.DeleteEmptyKey(RegRoot::LocalMachine, product::kAppPathKey)) return;
    for (const char* wordKey : {registration::kWord8Key, registration::kWord9Key}) {
        const std::string key = wordKey + std::string(kProductTitle);
        // The Flags value goes only while it still holds the exact text compared here; any other
        // value is left as it is.
        if (registry.ReadString(RegRoot::LocalMachine, key, "Flags") != "8192") continue;
        Note(report, registry.DeleteValue(RegRoot::LocalMachine, key, "Flags"),
             Entry(RegRoot::LocalMachine, key, "Flags"));
        RemoveEmptyParents(registry, key, "Software\\Microsoft");
    }
}

void RemoveProductKey(platform::Registry& registry, const Places& places, RemovalReport& report) {
    RemoveFolderValue(registry, places, registration::kProductKey, "Path", report);
    RemoveFolderValue(registry, places, registration::kProductKey, "DataPath", report);
    // The maker's key is tried only once the product key itself has gone.
    if (registry.DeleteEmptyKey(RegRoot::LocalMachine, registration::kProductKey))
        registry.DeleteEmptyKey(RegRoot::LocalMachine, kMirelKey);
}

void RemoveWinIniValues(platform::Profiles& profiles, const Places& places, RemovalReport& report) {
    const std::string section = registration::kWinIniSection;
    // Both values go only when Path names the install folder; a missing Path reads as empty and
    // matches no folder.
    if (!SamePath(profiles.ReadWinIni(section, "Path", ""), places.installDir)) return;
    for (const char* key : {"Path", "Version"}) {
        // DeleteWinIni returns 0 on success; any other number is reported as the error.
        const std::uint32_t error = profiles.DeleteWinIni(section, key);
        const std::string what = "win.ini [" + section + "] " + key;
        if (error == 0)
            report.Add(Outcome::Removed, what);
        else
            report.Add(Outcome::Failed, what, "error " + std::to_string(error));
    }
    profiles.DeleteEmptyWinIniSection(section);
}

}  // namespace

std::optional<std::string> FindOwnEntry(platform::Registry& registry, std::string_view program,
                                        std::string_view installDir) {
    const std::string list = product::kUninstallKeys;
    // The list key is enumerated without its final backslash, while each entry's key is built by
    // appending the name to the list as it stands.
    for (const std::string& name : registry.SubKeyNames(RegRoot::LocalMachine, WithoutFinalBackslash(list))) {
        const std::string key = list + name;
        const std::optional<std::string> command = registry.ReadString(RegRoot::LocalMachine, key, "UninstallString");
        if (!command || !SamePath(CommandProgram(*command), program)) continue;
        const std::optional<std::string> location =
            registry.ReadString(RegRoot::LocalMachine, key, registration::kInstallLocation);
        // An entry with no install location is accepted on its program alone, and the first match
        // in enumeration order is returned.
        if (!location || SamePath(*location, installDir)) return name;
    }
    return std::nullopt;
}

std::string UninstallKey(const InstallRecord& record) { return product::kUninstallKeys + record.productVersion; }

bool UninstallEntryBelongs(platform::Registry& registry, const Places& places, const InstallRecord& record) {
    // Without a version, the key would be the list of entries itself, so nothing belongs.
    if (record.productVersion.empty()) return false;
    const std::optional<std::string> command =
        registry.ReadString(RegRoot::LocalMachine, UninstallKey(record), "UninstallString");
    return command && SamePath(CommandProgram(*command), places.installDir + "\\kluninst.exe");
}

void RemoveUninstallEntry(platform::Registry& registry, const Places& places, const InstallRecord& record,
                          RemovalReport& report) {
    const std::string key = UninstallKey(record);
    // An entry that exists but starts another uninstaller is kept and reported; a missing one is
    // not mentioned.
    if (UninstallEntryBelongs(registry, places, record))
        Note(report, registry.DeleteKeyTree(RegRoot::LocalMachine, key), Entry(RegRoot::LocalMachine, key));
    else if (!record.productVersion.empty() && registry.KeyExists(RegRoot::LocalMachine, key))
        report.Add(Outcome::Kept, Entry(RegRoot::LocalMachine, key), "belongs to another installation");
}

std::string CommandProgram(std::string_view command) {
    if (command.starts_with('"')) {
        // For "\"C:\a.exe\" %1" the closing quote is at index 9 and the program is "C:\a.exe".
        // With no closing quote, everything after the opening one is taken.
        const auto close = command.find('"', 1);
        return std::string(command.substr(1, close == std::string_view::npos ? close : close - 1));
    }
    // "C:\a.exe %1" gives "C:\a.exe", and a command with no blank is returned whole.
    return std::string(command.substr(0, command.find(' ')));
}

void RemoveRegistrations(platform::Machine& machine, const Places& places, const InstallRecord& record,
                         RemovalReport& report) {
    for (const FileKind kind : kRegistryOrder) RemoveFileKind(machine.registry, places, FactsOf(kind), report);
    RemoveAppPaths(machine.registry, places, record, report);
    RemoveProductKey(machine.registry, places, report);
    RemoveWinIniValues(machine.profiles, places, report);
}

}  // namespace kl::uninstall
