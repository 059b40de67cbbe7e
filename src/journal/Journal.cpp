/*
 * Records each change of an installation as one variant entry in the order it was made. Undo walks
 * the entries from the newest and hands each, by its type, to a Revert overload that works on the
 * machine itself. It collects what could not be put back, merging entries with the same subject.
 * Commit instead discards the kept copies. Both end by clearing the changes and the irreversible
 * list.
 */
#include "journal/Journal.h"

#include <exception>
#include <iterator>
#include <memory>
#include <utility>

namespace kl::journal {
namespace {

using platform::RegRoot;

// Lets std::visit take one lambda per change type; SubjectOf must have one for every alternative
// or it does not compile.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};

std::string RootName(RegRoot root) {
    switch (root) {
        case RegRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
    }
    // Reached only for a root value that none of the cases names.
    return "HKEY";
}

std::string WinIniName(std::string_view section, std::string_view key) {
    std::string name = "win.ini [" + std::string(section) + "]";
    // An empty key names the whole section, as for a section created or removed: "win.ini [fonts]"
    // against "win.ini [fonts] Arial".
    if (!key.empty()) name += " " + std::string(key);
    return name;
}

// A key or value name the journal gives a win.ini key it writes only to
// bring an empty section back.
constexpr const char* kSectionProbe = "KlUndo";

}  // namespace

void ThrowNamed(const platform::SystemError& error, std::string_view subject) {
    // Keeps the system's error code for callers to test and puts the subject on its own line
    // before the message.
    throw platform::SystemError(error.Code(), std::string(subject) + "\n" + error.what());
}

std::string RegistryName(RegRoot root, std::string_view key, std::string_view name) {
    // For example LocalMachine, key "Software\Demo", name "Path" gives
    // HKEY_LOCAL_MACHINE\Software\Demo [Path]; an empty name, the default value, gets no brackets.
    std::string text = RootName(root) + "\\" + std::string(key);
    if (!name.empty()) text += " [" + std::string(name) + "]";
    return text;
}

Journal::Journal(platform::FileSystem& files, platform::Registry& registry, platform::Profiles& profiles,
                 std::string tempFolder)
    : files_(files), registry_(registry), profiles_(profiles), backups_(files, std::move(tempFolder)) {}

// Facts come through a handle opened for removal; when nothing can be opened there are none, and a
// file recorded as created without facts is then left in place by undo.
std::optional<platform::EntryFacts> Journal::FactsOf(std::string_view path) {
    const std::unique_ptr<platform::HeldEntry> held = files_.OpenForRemoval(path);
    if (!held) return std::nullopt;
    return held->Facts();
}

void Journal::FileCreated(std::string path) {
    std::optional<platform::EntryFacts> facts = FactsOf(path);
    changes_.push_back(FileCreation{std::move(path), std::move(facts)});
}

void Journal::FileCreated(std::string path, const platform::EntryFacts& written) {
    changes_.push_back(FileCreation{std::move(path), written});
}

void Journal::FileWritten(std::string_view path) {
    // Searches from the newest entry, so a path created more than once gets the facts of its
    // latest creation; a path never recorded as created is ignored.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change)
        if (auto* creation = std::get_if<FileCreation>(&*change); creation && creation->path == path) {
            creation->written = FactsOf(path);
            return;
        }
}

void Journal::FileKept(Backup backup) { changes_.push_back(FileKeeping{std::move(backup)}); }
void Journal::FolderCreated(std::string path) { changes_.push_back(FolderCreation{std::move(path)}); }
void Journal::FolderRemoved(std::string path, std::uint32_t attributes) {
    changes_.push_back(FolderRemoval{std::move(path), attributes});
}
void Journal::AttributesChanged(std::string path, std::uint32_t before) {
    changes_.push_back(AttributeChange{std::move(path), before});
}
void Journal::Moved(std::string from, std::string to) { changes_.push_back(Move{std::move(from), std::move(to)}); }
void Journal::ReplacedAtRestart(std::string from, std::string to) {
    changes_.push_back(RestartReplacement{std::move(from), std::move(to)});
}
void Journal::RegistryValueChanged(RegRoot root, std::string key, std::string name,
                                   std::optional<platform::RegValue> before) {
    changes_.push_back(RegistryValueChange{root, std::move(key), std::move(name), std::move(before)});
}
void Journal::RegistryKeyCreated(RegRoot root, std::string key) {
    changes_.push_back(RegistryKeyCreation{root, std::move(key)});
}
void Journal::RegistryKeyRemoved(RegRoot root, std::string key) {
    changes_.push_back(RegistryKeyRemoval{root, std::move(key)});
}
void Journal::WinIniValueChanged(std::string section, std::string key, std::optional<std::string> before) {
    changes_.push_back(WinIniValueChange{std::move(section), std::move(key), std::move(before)});
}
void Journal::WinIniSectionCreated(std::string section) {
    changes_.push_back(WinIniSectionCreation{std::move(section)});
}
void Journal::WinIniSectionRemoved(std::string section, std::vector<platform::ProfileEntry> entries) {
    changes_.push_back(WinIniSectionRemoval{std::move(section), std::move(entries)});
}
std::vector<std::string> Journal::CreatedFolders() const {
    std::vector<std::string> folders;
    for (const Change& change : changes_)
        if (const auto* created = std::get_if<FolderCreation>(&change)) folders.push_back(created->path);
    return folders;
}

std::vector<std::pair<RegRoot, std::string>> Journal::CreatedKeys() const {
    std::vector<std::pair<RegRoot, std::string>> keys;
    for (const Change& change : changes_)
        if (const auto* created = std::get_if<RegistryKeyCreation>(&change))
            keys.emplace_back(created->root, created->key);
    return keys;
}

std::uint64_t Journal::WrittenBytes() const {
    std::uint64_t bytes = 0;
    for (const Change& change : changes_)
        if (const auto* created = std::get_if<FileCreation>(&change); created && created->written)
            bytes += created->written->size;
    return bytes;
}

void Journal::Irreversible(std::string what) { irreversible_.push_back(std::move(what)); }

// Something else may have been put where the installation wrote a file: a
// file that is no longer the one written stays.
bool Journal::Revert(const FileCreation& change) {
    // The same handle reads the current facts and later removes the entry, so the comparison and
    // the removal act on one entry.
    const std::unique_ptr<platform::HeldEntry> held = files_.OpenForRemoval(change.path);
    // Nothing to open counts as done only when nothing is at the path at all; an entry that exists
    // but will not open stays and is reported.
    if (!held) return !files_.AttributesOf(change.path);
    const platform::EntryFacts now = held->Facts();
    const std::optional<platform::EntryFacts>& written = change.written;
    // Same id, size and last write time mean it is still the written file; a reparse point now at
    // the path stays.
    if (!written || now.id != written->id || now.size != written->size || now.lastWrite != written->lastWrite ||
        (now.attributes & platform::attr::ReparsePoint))
        return false;
    // A read-only file with other names keeps its flag: it is theirs too.
    if (now.attributes & platform::attr::ReadOnly) {
        // The flag has to be cleared before Remove; if clearing fails, the file stays and is
        // reported.
        if (now.links > 1 || !held->SetAttributes(now.attributes & ~platform::attr::ReadOnly)) return false;
    }
    return held->Remove();
}

bool Journal::Revert(const FileKeeping& change) { return backups_.PutBack(change.backup); }

// A folder that is not empty holds what is not the installation's own, or
// a file that could not be removed (named on its own): it stays.
bool Journal::Revert(const FolderCreation& change) {
    return !files_.DirectoryExists(change.path) || files_.RemoveEmptyDirectory(change.path);
}

bool Journal::Revert(const FolderRemoval& change) {
    if (!files_.CreateDirectoryTree(change.path)) return false;
    // Only the attributes beside Directory are set back: Directory with Hidden restores as Hidden,
    // and Directory alone leaves 0 and needs no call.
    const std::uint32_t own = change.attributes & ~platform::attr::Directory;
    return own == 0 || files_.ChangeAttributes(change.path, own);
}

bool Journal::Revert(const AttributeChange& change) {
    return files_.ChangeAttributes(change.path, change.before & ~platform::attr::Directory);
}

bool Journal::Revert(const Move& change) { return files_.MoveTo(change.to, change.from); }

// The arrangement goes first, then (as an earlier change) the new file it
// would have moved: nothing is left for the next start to do.
bool Journal::Revert(const RestartReplacement& change) { return files_.CancelAtRestart(change.from); }

bool Journal::Revert(const RegistryValueChange& change) {
    if (change.before) {
        // WriteValue returns nothing, so restoring an earlier value counts as done; an exception
        // it throws is counted as a failure by Undo.
        registry_.WriteValue(change.root, change.key, change.name, *change.before);
        return true;
    }
    // The value was not there before: done when the delete works or when the value is absent
    // anyway.
    return registry_.DeleteValue(change.root, change.key, change.name) ||
           !registry_.ReadValue(change.root, change.key, change.name);
}

bool Journal::Revert(const RegistryKeyCreation& change) {
    return !registry_.KeyExists(change.root, change.key) || registry_.DeleteEmptyKey(change.root, change.key);
}

// The registry has no call that only creates a key: writing a value creates
// it, and deleting that value leaves it empty, as it was.
bool Journal::Revert(const RegistryKeyRemoval& change) {
    // The empty name is the key's default value, used here only as the probe.
    registry_.WriteValue(change.root, change.key, "", platform::RegValue{platform::regtype::String, {}});
    return registry_.DeleteValue(change.root, change.key, "");
}

bool Journal::Revert(const WinIniValueChange& change) {
    // The Profiles calls are taken as succeeding on 0; any other result reports the key as
    // unrestored.
    if (change.before) return profiles_.WriteWinIni(change.section, change.key, *change.before) == 0;
    return profiles_.DeleteWinIni(change.section, change.key) == 0;
}

bool Journal::Revert(const WinIniSectionCreation& change) {
    const auto entries = profiles_.ReadWinIniSection(change.section);
    // No section to read means nothing is left to remove; a section that still holds entries
    // stays.
    if (!entries) return true;
    return entries->empty() && profiles_.DeleteWinIniSection(change.section) == 0;
}

bool Journal::Revert(const WinIniSectionRemoval& change) {
    // A section removed while empty has no entries to write back, so a probe key brings the
    // section into being and is deleted again to leave it empty.
    if (change.entries.empty())
        return profiles_.WriteWinIni(change.section, kSectionProbe, "") == 0 &&
               profiles_.DeleteWinIni(change.section, kSectionProbe) == 0;
    bool all = true;
    for (const platform::ProfileEntry& entry : change.entries)
        all = profiles_.WriteWinIni(change.section, entry.key, entry.value) == 0 && all;
    return all;
}

std::string Journal::SubjectOf(const Change& change) {
    // A restart replacement is named by its target `to`, where the arranged file would have gone.
    return std::visit(Overloaded{
                          [](const FileCreation& c) { return c.path; },
                          [](const FileKeeping& c) { return c.backup.original; },
                          [](const FolderCreation& c) { return c.path; },
                          [](const FolderRemoval& c) { return c.path; },
                          [](const AttributeChange& c) { return c.path; },
                          [](const Move& c) { return c.from; },
                          [](const RegistryValueChange& c) { return RegistryName(c.root, c.key, c.name); },
                          [](const RegistryKeyCreation& c) { return RegistryName(c.root, c.key, ""); },
                          [](const RegistryKeyRemoval& c) { return RegistryName(c.root, c.key, ""); },
                          [](const WinIniValueChange& c) { return WinIniName(c.section, c.key); },
                          [](const WinIniSectionCreation& c) { return WinIniName(c.section, ""); },
                          [](const WinIniSectionRemoval& c) { return WinIniName(c.section, ""); },
                          [](const RestartReplacement& c) { return c.to; },
                      },
                      change);
}

std::vector<Unrestored> Journal::Undo() {
    std::vector<Unrestored> unrestored;
    // Newest first, so each change is undone against the state the later ones left: a replaced
    // file's copy goes back only after the new file written over it is removed.
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        bool putBack = false;
        try {
            putBack = std::visit([this](const auto& c) { return Revert(c); }, *change);
        } catch (const std::exception&) {
            putBack = false;
        }
        if (putBack) continue;
        std::string keptAs;
        // The copy is named only while it still exists at its backup path.
        if (const auto* keeping = std::get_if<FileKeeping>(&*change);
            keeping && files_.AttributesOf(keeping->backup.copy))
            keptAs = keeping->backup.copy;
        // A new file that stays keeps the earlier one out too: one entry.
        std::string subject = SubjectOf(*change);
        // A replaced file is recorded as keeping then creation, so in reverse both fail one after
        // the other with the same subject; the merged entry keeps the backup's location.
        if (!unrestored.empty() && unrestored.back().subject == subject) {
            if (!keptAs.empty()) unrestored.back().keptAs = std::move(keptAs);
            continue;
        }
        unrestored.push_back({std::move(subject), std::move(keptAs)});
    }
    // Only empty backup folders go now; a folder still holding a copy that could not go back
    // stays, with nothing arranged for the next start.
    backups_.RemoveFolders(false);
    changes_.clear();
    irreversible_.clear();
    return unrestored;
}

void Journal::Commit() {
    for (const Change& change : changes_)
        if (const auto* keeping = std::get_if<FileKeeping>(&change)) backups_.Discard(keeping->backup);
    backups_.RemoveFolders(true);
    changes_.clear();
    irreversible_.clear();
}

}  // namespace kl::journal
