/*
 * Keeps backups of files a change will replace, and later puts them back or discards them. Backups
 * makes at most one backup folder per drive, below the temporary folder, and caches it in
 * folders_, a failed attempt included. Keep moves a file into that folder when it can and copies
 * it otherwise. Backup names come from one counter shared by all drives. PutBack reverses Keep and
 * Discard drops its copy. RemoveFolders empties the cache, so a Keep after it makes new folders.
 */
#include "journal/Backups.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace kl::journal {
namespace {

constexpr const char* kFolderName = "KlUndo";
constexpr int kFolderTries = 100;

std::optional<char> DriveOf(std::string_view path) {
    // Only "X:" forms give a drive, upper-cased, so "c:\a" and "C:\b" share a folder. UNC and
    // relative paths give none.
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return std::nullopt;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
}

}  // namespace

bool RemoveEvenReadOnly(platform::FileSystem& files, std::string_view path) {
    // A plain removal comes first. The read-only bit is cleared only when that fails and the file
    // carries it.
    if (files.RemoveFile(path)) return true;
    const std::optional<std::uint32_t> attributes = files.AttributesOf(path);
    if (!attributes || !(*attributes & platform::attr::ReadOnly)) return false;
    return files.ChangeAttributes(path, *attributes & ~platform::attr::ReadOnly) && files.RemoveFile(path);
}

Backups::Backups(platform::FileSystem& files, std::string tempFolder)
    : files_(files), tempFolder_(std::move(tempFolder)) {}

std::optional<std::string> Backups::CreateFolder(std::string_view parent) {
    if (!files_.DirectoryExists(parent)) return std::nullopt;
    for (int n = 1; n <= kFolderTries; ++n) {
        std::string folder = std::string(parent);
        if (!folder.ends_with('\\')) folder += '\\';
        // Tries "KlUndo", then "KlUndo.2" up to "KlUndo.100". An existing entry of that name, even
        // a file, is skipped, and a failed creation ends the search.
        folder += kFolderName + (n == 1 ? std::string() : "." + std::to_string(n));
        if (files_.AttributesOf(folder)) continue;
        if (files_.CreateDirectoryTree(folder)) return folder;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> Backups::FolderFor(std::string_view path) {
    const std::optional<char> drive = DriveOf(path);
    if (!drive) return std::nullopt;
    const auto known = folders_.find(*drive);
    if (known != folders_.end()) return known->second;
    // Only below the temporary folder, which is the user's own: a folder at
    // a drive's root would take the root's permissions, which let others
    // in. A file of another drive is copied there instead of moved.
    const bool onTempDrive = DriveOf(tempFolder_) == drive && files_.DirectoryExists(tempFolder_);
    // The result is cached per drive, an empty one too, so a drive without a folder is not tried
    // again before RemoveFolders.
    return folders_[*drive] = onTempDrive ? CreateFolder(tempFolder_) : std::nullopt;
}

std::string Backups::OwnName(std::string_view path) {
    const std::vector<platform::FoundEntry> found = files_.Find(path);
    const auto slash = path.find_last_of('\\');
    // Find gives the entry's name as the file system stores it. With other than one match, the
    // path is kept as given.
    if (found.size() != 1 || slash == std::string_view::npos) return std::string(path);
    return std::string(path.substr(0, slash + 1)) + found.front().name;
}

// Names run 1, 2, 3 across all folders and are not reused while the object lives.
std::string Backups::NextName(const std::string& folder) { return folder + "\\" + std::to_string(++counter_); }

std::optional<Backup> Backups::Keep(std::string_view path, std::uint32_t refusingAttributes) {
    const std::optional<std::uint32_t> attributes = files_.AttributesOf(path);
    // A missing file or a folder gets no backup.
    if (!attributes || (*attributes & platform::attr::Directory)) return std::nullopt;
    Backup backup{OwnName(path), {}, *attributes, false};
    const std::optional<std::string> folder = FolderFor(path);
    // A file the change refuses stays where it is, so that the change is
    // still refused; so does one that cannot be moved (held open).
    if (folder && !(*attributes & refusingAttributes)) {
        backup.copy = NextName(*folder);
        if (files_.MoveTo(path, backup.copy)) {
            backup.moved = true;
            return backup;
        }
    }
    // A file on another drive, or one that was not moved, is copied: into its drive's folder when
    // there is one, else into the temporary folder's drive folder.
    const std::optional<std::string> copyFolder = folder ? folder : FolderFor(tempFolder_);
    if (copyFolder) {
        backup.copy = NextName(*copyFolder);
        if (files_.CopyFileTo(path, backup.copy, true)) return backup;
    }
    // A failed copy ends in an exception, not an empty result; an empty result means there was no
    // file.
    throw std::runtime_error("no copy of " + std::string(path) + " could be kept");
}

bool Backups::PutBack(const Backup& backup) {
    // Whatever now stands at the original path is removed first, read-only or not. If it cannot be
    // removed, nothing is put back.
    if (files_.AttributesOf(backup.original) && !RemoveEvenReadOnly(files_, backup.original)) return false;
    if (backup.moved) return files_.MoveTo(backup.copy, backup.original);
    // A copy is copied back, so that it stays until the original is whole.
    if (!files_.CopyFileTo(backup.copy, backup.original, true)) return false;
    // A moved file carries its attributes with it. A copied-back one gets the recorded ones set
    // again, with a failure ignored.
    files_.ChangeAttributes(backup.original, backup.attributes);
    RemoveEvenReadOnly(files_, backup.copy);
    return true;
}

void Backups::Discard(const Backup& backup) {
    // A copy that cannot be removed now is removed at the next start.
    if (!RemoveEvenReadOnly(files_, backup.copy)) files_.RemoveAtRestart(backup.copy);
}

void Backups::RemoveFolders(bool atRestartToo) {
    for (const auto& [drive, folder] : folders_)
        if (folder && !files_.RemoveEmptyDirectory(*folder) && atRestartToo) files_.RemoveAtRestart(*folder);
    folders_.clear();
}

}  // namespace kl::journal
