// A machine whose files, registry, win.ini and shortcuts record every change
// in an undo journal, and whose library calls are named there as changes
// without a way back; processes, windows and dialogs are the machine's own.
#pragma once

#include "journal/Journal.h"
#include "journal/JournalFileSystem.h"
#include "journal/JournalLibraries.h"
#include "journal/JournalProfiles.h"
#include "journal/JournalRegistry.h"
#include "journal/JournalShell.h"

namespace kl::journal {

class JournaledMachine {
public:
    // The journal's backups of files on the drive of the user's temporary
    // folder go below that folder.
    explicit JournaledMachine(const platform::Machine& machine);
    JournaledMachine(const JournaledMachine&) = delete;
    JournaledMachine& operator=(const JournaledMachine&) = delete;

    platform::Machine Machine() {
        return {registry_, profiles_, files_, shell_, libraries_, inner_.system, inner_.desktop, inner_.dialogs};
    }
    Journal& TheJournal() { return journal_; }

private:
    platform::Machine inner_;
    Journal journal_;
    JournalRegistry registry_;
    JournalProfiles profiles_;
    JournalFileSystem files_;
    JournalShell shell_;
    JournalLibraries libraries_;
};

}  // namespace kl::journal
