// The removal of one installation, after its running programs have closed:
// the driver service and the printer, the files of install.log from the last
// to the first, its folders deepest first, the registrations that still
// belong to it, and at the end the uninstaller's own file, install.log and
// the install folder. Whatever cannot be removed is reported and the rest
// goes on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "registration/RemovalRecord.h"
#include "uninstall/InstallRecord.h"
#include "uninstall/Places.h"
#include "uninstall/RemovalReport.h"

namespace kl::uninstall {

enum class Phase { ServiceAndPrinter, Files, Folders, Registrations, Finishing };

class RemovalProgress {
public:
    virtual ~RemovalProgress() = default;
    virtual void Enter(Phase phase) = 0;
    // `done` of `total` lines of install.log handled.
    virtual void Advance(std::size_t done, std::size_t total) = 0;
};

struct RemovalRequest {
    std::string programPath;   // the running uninstaller, in the install folder
    bool fullRemoval = false;  // the user's data goes too
};

// Removes the installation that `log` describes, as far as `recorded`, its
// uninstall entry's record, allows: a line of the log outside the places
// of the record is skipped. Every file and folder is removed through a
// handle opened from its place down (HeldPath): a link or junction is
// never followed, and stays. A shared file is counted down only when the
// installation's uninstall entry lists it, and leaves that list as it is:
// so neither a second run nor a line added to install.log counts a shared
// file down. A full removal also empties the folders the installation
// created in the install folder; a folder it did not create keeps what it
// did not write. The registry keys it created go when left empty. The
// uninstall entry goes last, once everything else went. When everything
// that should go went, the uninstaller moves itself into the temporary
// folder (removed there when Windows next starts), install.log goes and
// the folders the installation created with it when empty. When something
// failed, the uninstaller stays and install.log is written anew with only
// what is left, so that a second run retries just that and counts no
// shared file down twice.
RemovalReport RemoveInstallation(platform::Machine& machine, const Places& places, const InstallRecord& log,
                                 const registration::RemovalRecord& recorded, const RemovalRequest& request,
                                 RemovalProgress& progress);

}  // namespace kl::uninstall
