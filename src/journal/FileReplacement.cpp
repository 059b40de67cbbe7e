/*
 * Guards one file change: the constructor keeps what is at the path through the journal's backups,
 * Done records the keeping in the journal, and destruction without Done puts a moved file back or
 * drops a copied one.
 */
#include "journal/FileReplacement.h"

#include <stdexcept>

namespace kl::journal {

FileReplacement::FileReplacement(Journal& journal, std::string_view path, std::uint32_t refusingAttributes)
    : journal_(journal), path_(path) {
    try {
        backup_ = journal_.FileBackups().Keep(path, refusingAttributes);
    } catch (const std::runtime_error&) {
        lost_ = true;
    }
}

FileReplacement::~FileReplacement() {
    if (done_ || !backup_) return;
    if (backup_->moved)
        journal_.FileBackups().PutBack(*backup_);
    else
        journal_.FileBackups().Discard(*backup_);
}

void FileReplacement::Done(bool created) {
    done_ = true;
    if (backup_) journal_.FileKept(*backup_);
    if (lost_) journal_.Irreversible(path_);
    if (created) journal_.FileCreated(path_);
}

}  // namespace kl::journal
