// What of the product runs: its programs, asked to close before their files
// go; its driver service and its printer, removed through the product's own
// libraries where the installation put them.
#pragma once

#include <functional>

#include "platform/Platform.h"
#include "uninstall/InstallRecord.h"
#include "uninstall/Places.h"
#include "uninstall/RemovalReport.h"

namespace kl::uninstall {

enum class Closing {
    Closed,        // none runs, or each one found was asked to close and did
    Refused,       // the user would not have them closed
    StillRunning,  // one was asked to close and is still there
};

// One pass over the product's window classes. `agree` is asked once, before
// the first window is closed; the windows found later close without a
// question.
Closing CloseRunningPrograms(platform::Desktop& desktop, const std::function<bool()>& agree);

// The driver service and the printer: each library is loaded by the full
// path that install.log gives it (in the install folder or the system
// folder), and only while it is there; a step without its library is
// skipped and reported so.
void RemoveServiceAndPrinter(platform::Machine& machine, const Places& places, const InstallRecord& record,
                             RemovalReport& report);

}  // namespace kl::uninstall
