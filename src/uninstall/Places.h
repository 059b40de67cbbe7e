// The places an installation writes, and the uninstaller's test of a path
// from install.log against them. Only these may lose files: the install
// folder; the program group the installation recorded and its shortcuts;
// the product's shortcuts in the SendTo, desktop and Quick Launch folders;
// and the files counted as shared in the system and printer-driver folders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::uninstall {

struct Places {
    std::string installDir;       // the uninstaller's own folder
    std::string programGroup;     // as the installation recorded it; empty for none
    std::string shortInstallDir;  // its 8.3 form, as file types name it
    std::string programFilesDir;
    std::string programsDir;
    std::string sendToDir;
    std::string desktopDir;
    std::string quickLaunchDir;
    std::string systemDir;
    std::string printerDriverDir;
};

// The places of the machine for the installation in `installDir`, whose
// program group is `programGroup`.
Places FindPlaces(platform::Machine& machine, std::string installDir, std::string programGroup);

enum class Place {
    InstallDir,       // inside the install folder
    ProgramGroup,     // the recorded program group
    GroupShortcut,    // a .lnk file in it
    ProductShortcut,  // the product's .lnk in SendTo, desktop or Quick Launch
    SharedFolder,     // directly in the system or printer-driver folder
    Elsewhere,
};

// Why a path is refused before its place is looked at; no value for a full
// local path "X:\..." of plain names (one final backslash allowed). Refused: relative paths, "." and
// "..", network and device paths ("\\server", "\\.\", "CON", "LPT1"...),
// forward slashes, wildcards, streams ("file:name") and names that end in a
// dot or a blank, which the system would read as another name.
std::optional<std::string> RefusedForm(std::string_view path);

// Where `path` lies, by its text alone. `productVersion` is the name and
// version of the installation ("Koralink 5.0"): the product's own shortcuts
// are named after it or after the name alone.
Place PlaceOf(const Places& places, std::string_view path, std::string_view productVersion);

// The folder of `place` from which `path` is opened, an element at a time:
// the install folder, the program group, or the path's own folder.
std::string PlaceFolder(const Places& places, Place place, std::string_view path);

// Case-insensitive: `path` lies below `folder`.
bool IsBelow(std::string_view path, std::string_view folder);
bool SamePath(std::string_view a, std::string_view b);
std::string ParentOf(std::string_view path);
std::string NameOf(std::string_view path);
// A logged folder without its final backslash; a drive's root ("C:\")
// keeps it.
std::string WithoutFinalBackslash(std::string_view path);

}  // namespace kl::uninstall
