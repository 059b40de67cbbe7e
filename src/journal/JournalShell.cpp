/*
 * Each shortcut gets a file replacement at its link path before the shell writes; it is marked
 * done only on success.
 */
#include "journal/JournalShell.h"

#include "journal/FileReplacement.h"

namespace kl::journal {

bool JournalShell::CreateShortcut(const platform::ShortcutTarget& link) {
    FileReplacement replacement(journal_, link.linkPath, kRefusedWhenReplaced);
    if (!inner_.CreateShortcut(link)) return false;
    replacement.Done(true);
    return true;
}

}  // namespace kl::journal
