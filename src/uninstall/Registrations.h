// The registry and win.ini entries an installation wrote, removed only while
// they still belong to it: while they name its folder, or its uninstaller.
// An entry that another installation or the user has taken over stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "uninstall/InstallRecord.h"
#include "uninstall/Places.h"
#include "uninstall/RemovalReport.h"

namespace kl::uninstall {

// The file types whose open command
// still starts a program of the install folder, the App Paths value and the
// word processor's Flags values, the product key's Path and DataPath, and
// the win.ini values. Keys left empty go with them.
void RemoveRegistrations(platform::Machine& machine, const Places& places, const InstallRecord& record,
                         RemovalReport& report);

// The name of the uninstall entry ("Koralink 5.0") whose uninstaller is
// `program`, and whose install folder, where it names one, is
// `installDir`; no value when there is none. Only administrators write
// these entries.
std::optional<std::string> FindOwnEntry(platform::Registry& registry, std::string_view program,
                                        std::string_view installDir);

// The uninstall entry of this version, while it starts this uninstaller.
// It is the last registration to go: while it is there, the installation
// has not been removed, and its shared files not counted down.
std::string UninstallKey(const InstallRecord& record);
bool UninstallEntryBelongs(platform::Registry& registry, const Places& places, const InstallRecord& record);
void RemoveUninstallEntry(platform::Registry& registry, const Places& places, const InstallRecord& record,
                          RemovalReport& report);

// The program an open command starts: the text between the first pair of
// quotes, or up to the first blank when it does not start with a quote.
std::string CommandProgram(std::string_view command);

}  // namespace kl::uninstall
