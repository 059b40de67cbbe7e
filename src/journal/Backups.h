// The earlier files of an installation, kept aside until it succeeds or is
// undone, in a folder of the journal's own below the user's temporary
// folder, where only that user and administrators can write. A file on the
// temporary folder's drive is moved there; one of another drive, or one
// that cannot be moved, is copied.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::journal {

// One file kept aside.
struct Backup {
    std::string original;  // where it was
    std::string copy;      // where its bytes are kept
    std::uint32_t attributes = 0;
    bool moved = false;  // moved away, rather than copied with the original left in place
};

// Removes a file, read-only or not; false when it stays.
bool RemoveEvenReadOnly(platform::FileSystem& files, std::string_view path);

class Backups {
public:
    // `tempFolder`: the user's folder for temporary files, without a
    // trailing backslash; its drive's backups go below it.
    Backups(platform::FileSystem& files, std::string tempFolder);

    // Keeps the file `path` before a change replaces or removes it: moved
    // away, unless it carries one of `refusingAttributes` (those with which
    // the change is refused: such a file must stay for the change to see)
    // or cannot be moved; then copied. No value when there is no such file;
    // throws std::runtime_error when it is there and cannot be kept.
    std::optional<Backup> Keep(std::string_view path, std::uint32_t refusingAttributes);
    // Puts the kept file back where it was, in place of whatever is there
    // now, bytes and attributes as they were. False when it cannot; the
    // backup then stays where it is.
    bool PutBack(const Backup& backup);
    // Deletes the kept bytes; a copy that cannot be deleted now goes when
    // Windows next starts.
    void Discard(const Backup& backup);
    // Removes the journal's folders that are empty; with `atRestartToo`, a
    // folder that cannot be removed now goes when Windows next starts.
    void RemoveFolders(bool atRestartToo);

private:
    // The journal's folder on the drive of `path` (created on first use), or
    // no value when that drive has none.
    std::optional<std::string> FolderFor(std::string_view path);
    std::optional<std::string> CreateFolder(std::string_view parent);
    std::string NextName(const std::string& folder);
    // The path with the file's name as the file system holds it, so that
    // the file comes back under its own name whatever the caller wrote.
    std::string OwnName(std::string_view path);
    platform::FileSystem& files_;
    std::string tempFolder_;
    std::map<char, std::optional<std::string>> folders_;  // by upper-case drive letter
    unsigned counter_ = 0;
};

}  // namespace kl::journal
