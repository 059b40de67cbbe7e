// One file about to be written or removed through the journal: what is there
// is kept first, and goes back at once when the change is not made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "journal/Journal.h"

namespace kl::journal {

// The attributes with which the system refuses to replace a file.
inline constexpr std::uint32_t kRefusedWhenReplaced =
    platform::attr::ReadOnly | platform::attr::Hidden | platform::attr::System;
// ...and to delete one.
inline constexpr std::uint32_t kRefusedWhenRemoved = platform::attr::ReadOnly;

class FileReplacement {
public:
    // Keeps the file at `path`, if any (Backups::Keep). A file that cannot
    // be kept is named as a change that cannot be put back, once made.
    FileReplacement(Journal& journal, std::string_view path, std::uint32_t refusingAttributes);
    // Without Done: the kept file goes back, or its copy is dropped.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The file was moved away: for a removal, the change is made.
    bool Moved() const { return backup_ && backup_->moved; }
    // The change was made: records the kept file and, when the change left
    // a new file at the path, that file.
    void Done(bool created);

private:
    Journal& journal_;
    std::string path_;
    std::optional<Backup> backup_;
    bool lost_ = false;  // there was a file and no copy of it could be kept
    bool done_ = false;
};

}  // namespace kl::journal
