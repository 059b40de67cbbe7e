// A machine that changes nothing and shows what a run would change: its
// registry, win.ini, files, shortcuts, library calls and the programs it
// would close are kept over the machine's own and named in a plan, a line
// each as they come; reads see the machine as the run would have left it
// so far, so that each step finds what the steps before it made. The
// system's facts and the dialogs are the machine's.
#pragma once

#include "preview/Plan.h"
#include "preview/PreviewDesktop.h"
#include "preview/PreviewFileSystem.h"
#include "preview/PreviewLibraries.h"
#include "preview/PreviewProfiles.h"
#include "preview/PreviewRegistry.h"
#include "preview/PreviewShell.h"

namespace kl::preview {

class PreviewMachine {
public:
    PreviewMachine(const platform::Machine& machine, Plan::Sink sink);
    PreviewMachine(const PreviewMachine&) = delete;
    PreviewMachine& operator=(const PreviewMachine&) = delete;

    platform::Machine Machine() {
        return {registry_, profiles_, files_, shell_, libraries_, inner_.system, desktop_, inner_.dialogs};
    }

private:
    platform::Machine inner_;
    Plan plan_;
    PreviewRegistry registry_;
    PreviewProfiles profiles_;
    PreviewFileSystem files_;
    PreviewShell shell_;
    PreviewLibraries libraries_;
    PreviewDesktop desktop_;
};

}  // namespace kl::preview
