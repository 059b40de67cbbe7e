/*
 * Works out, from the registry, the shell and the system, the folders an installation may have
 * written, then judges a logged path by its text alone. FindPlaces fills a Places once.
 * RefusedForm screens a path's shape before PlaceOf sorts it into a Place, and PlaceFolder then
 * gives the folder that path is opened from. The helpers ignore case and treat only a backslash as
 * a separator, so folders are kept without a final backslash.
 */
#include "uninstall/Places.h"

#include <array>

#include "config/Environment.h"
#include "config/ShellFolders.h"
#include "registration/PrinterDriverDir.h"
#include "text/CaseFold.h"

namespace kl::uninstall {
namespace {

constexpr const char* kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* kQuickLaunch = "\\Microsoft\\Internet Explorer\\Quick Launch";

// Names the system keeps for devices, whatever extension follows.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9",
};

bool IsDeviceName(std::string_view element) {
    // The part before the first dot is compared, so "CON.txt" and "lpt1.log.bak" are both device
    // names; a name without a dot is compared whole.
    const std::string base = text::ToLower(element.substr(0, element.find('.')));
    for (const std::string_view device : kDeviceNames)
        if (base == device) return true;
    return false;
}

std::optional<std::string> RefusedElement(std::string_view element) {
    if (element.empty()) return "empty name";
    if (element == "." || element == "..") return "\"..\" or \".\"";
    if (element.find_first_of("*?\"<>|:") != std::string_view::npos) return "not a plain name";
    if (element.back() == '.' || element.back() == ' ') return "not a plain name";
    if (IsDeviceName(element)) return "device name";
    return std::nullopt;
}

bool EndsWithLnk(std::string_view path) {
    return path.size() > 4 && text::ToLower(path.substr(path.size() - 4)) == ".lnk";
}

// Its caller has checked that the path ends in ".lnk", and that suffix holds no backslash, so the
// name always has the four characters to drop.
std::string WithoutLnk(std::string_view name) { return std::string(name.substr(0, name.size() - 4)); }

}  // namespace

Places FindPlaces(platform::Machine& machine, std::string installDir, std::string programGroup) {
    Places places;
    // Trailing backslashes go so that IsBelow and SamePath can compare these folders with logged
    // paths as they stand.
    places.installDir = config::WithoutTrailingBackslash(installDir);
    places.programGroup = config::WithoutTrailingBackslash(programGroup);
    places.shortInstallDir = machine.files.ShortPath(places.installDir);
    platform::Registry& registry = machine.registry;
    places.programFilesDir = config::WithoutTrailingBackslash(
        registry.ReadString(platform::RegRoot::LocalMachine, kCurrentVersionKey, "ProgramFilesDir").value_or(""));
    places.programsDir = config::GetProgramsDir(machine.shell, registry);
    places.desktopDir = config::GetDesktopDir(machine.shell, registry);
    places.sendToDir = config::WithoutTrailingBackslash(
        registry.ReadString(platform::RegRoot::CurrentUser, config::kShellFoldersKey, "SendTo").value_or(""));
    const std::string appData = config::GetAppDataDir(machine.shell, registry);
    if (!appData.empty()) places.quickLaunchDir = appData + kQuickLaunch;
    places.systemDir = machine.system.SystemDirectory();
    const registration::PrinterDriverDirAnswer answer = registration::AskPrinterDriverDir(machine.system);
    // The spooler's answer is used only when it reports the folder as found; otherwise the folder
    // is derived from the system folder for the platform code kWin2000.
    places.printerDriverDir = answer.check == registration::SpoolerCheck::Found
                                  ? answer.folder
                                  : registration::FallbackPrinterDriverDir(places.systemDir, config::kWin2000);
    return places;
}

std::optional<std::string> RefusedForm(std::string_view path) {
    // Checked before the drive test, so "\\server\share", "\\.\device" and their forward-slash
    // forms are refused here.
    if (path.starts_with("\\\\") || path.starts_with("//")) return "network or device path";
    if (path.find('/') != std::string_view::npos) return "not a plain name";
    const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!drive) return "not a full local path";
    // Walks the elements after "X:\". For "C:\a\b\", "a" and "b" pass and the final backslash ends
    // the walk. "C:\a\\b" meets an empty element and is refused, and "C:\" alone is refused as an
    // empty name.
    std::string_view rest = path.substr(3);
    while (true) {
        const auto slash = rest.find('\\');
        if (const auto refused = RefusedElement(rest.substr(0, slash))) return refused;
        if (slash == std::string_view::npos || slash + 1 == rest.size()) return std::nullopt;
        rest.remove_prefix(slash + 1);
    }
}

Place PlaceOf(const Places& places, std::string_view path, std::string_view productVersion) {
    // The install folder comes first, so a path inside it is InstallDir whatever its name, a .lnk
    // file included.
    if (IsBelow(path, places.installDir)) return Place::InstallDir;
    // The group lies below the Programs folder, where the system and other
    // programs keep folders of their own: only the recorded one counts.
    if (!places.programGroup.empty() && IsBelow(places.programGroup, places.programsDir)) {
        if (SamePath(path, places.programGroup)) return Place::ProgramGroup;
        // Only direct children of the group count as its shortcuts; a .lnk in a subfolder of the
        // group falls through to the checks below.
        if (SamePath(ParentOf(path), places.programGroup) && EndsWithLnk(path)) return Place::GroupShortcut;
    }
    const std::string parent = ParentOf(path);
    if (EndsWithLnk(path)) {
        const std::string name = WithoutLnk(NameOf(path));
        // The text before the last blank is the product's name: "Product 5.0" gives "Product".
        // With no blank, rfind finds nothing and the whole version text is used.
        const std::string_view productName = productVersion.substr(0, productVersion.rfind(' '));
        const bool named =
            !productVersion.empty() && (text::TextEqual(name, productVersion) || text::TextEqual(name, productName));
        for (const std::string* folder : {&places.sendToDir, &places.desktopDir, &places.quickLaunchDir})
            if (named && !folder->empty() && SamePath(parent, *folder)) return Place::ProductShortcut;
    }
    // Only files lying directly in the system or printer-driver folder are shared; one in a
    // subfolder of them is Elsewhere.
    for (const std::string* folder : {&places.systemDir, &places.printerDriverDir})
        if (!folder->empty() && SamePath(parent, *folder)) return Place::SharedFolder;
    return Place::Elsewhere;
}

std::string PlaceFolder(const Places& places, Place place, std::string_view path) {
    switch (place) {
        case Place::InstallDir:
            return places.installDir;
        case Place::ProgramGroup:
            return std::string(path);
        case Place::GroupShortcut:
            return places.programGroup;
        case Place::ProductShortcut:
        case Place::SharedFolder:
        case Place::Elsewhere:
            break;
    }
    return ParentOf(path);
}

bool IsBelow(std::string_view path, std::string_view folder) {
    // The path must be longer than the folder plus a backslash, so neither the folder itself nor
    // "folder\" lies below it. For folder "C:\K", "C:\K\a" is below, while "C:\Kx\a" fails the
    // backslash test.
    if (folder.empty() || path.size() <= folder.size() + 1) return false;
    return path[folder.size()] == '\\' && text::TextEqual(path.substr(0, folder.size()), folder);
}

// Trailing backslashes are dropped before comparing, so "C:\K\" and "C:\K" are the same path, and
// so are "C:\" and "C:".
bool SamePath(std::string_view a, std::string_view b) {
    while (a.ends_with('\\')) a.remove_suffix(1);
    while (b.ends_with('\\')) b.remove_suffix(1);
    return text::TextEqual(a, b);
}

std::string ParentOf(std::string_view path) {
    // Everything before the last backslash: "C:\a\b" gives "C:\a", "C:\a" gives "C:" without its
    // backslash, and a path with no backslash gives an empty string.
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
}

std::string NameOf(std::string_view path) {
    const auto slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithoutFinalBackslash(std::string_view path) {
    // Only one backslash goes, and only past three characters, so "C:\" keeps its backslash and
    // "C:\a\\" keeps one.
    if (path.size() > 3 && path.ends_with('\\')) path.remove_suffix(1);
    return std::string(path);
}

}  // namespace kl::uninstall
