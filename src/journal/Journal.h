// The undo journal of an installation: what was there before each change the
// install phase made to files, folders, the registry and win.ini, in the
// order of the changes. Undo puts the machine back as it was, replaying the
// changes backwards; Commit keeps the changes and drops what was kept for
// the way back. The journal's wrappers of the machine (JournaledMachine)
// record into it; changes that go through the product's libraries cannot be
// put back and are only named.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "journal/Backups.h"
#include "platform/Platform.h"

namespace kl::journal {

// Something Undo could not put back.
struct Unrestored {
    std::string subject;  // the file, folder, registry value or win.ini key
    std::string keptAs;   // for a file: where its earlier bytes stay, if anywhere

    bool operator==(const Unrestored&) const = default;
};

class Journal {
public:
    // Works on the machine itself, never on the wrappers; `tempFolder`
    // holds the backups of the files on its drive.
    Journal(platform::FileSystem& files, platform::Registry& registry, platform::Profiles& profiles,
            std::string tempFolder);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // --- recording: each after its change was made
    // A file the installation made: undo removes it only while it is still
    // that file, as it was written.
    void FileCreated(std::string path);
    // The same, with the facts the handle that wrote it told.
    void FileCreated(std::string path, const platform::EntryFacts& written);
    // The file made at `path` was closed after it was written.
    void FileWritten(std::string_view path);
    void FileKept(Backup backup);  // replaced or removed, its bytes kept
    void FolderCreated(std::string path);
    void FolderRemoved(std::string path, std::uint32_t attributes);
    void AttributesChanged(std::string path, std::uint32_t before);
    void Moved(std::string from, std::string to);
    // `from` arranged to replace `to` when Windows next starts: undo takes
    // the arrangement back (the file `from`, recorded as created, goes on
    // its own).
    void ReplacedAtRestart(std::string from, std::string to);
    // A registry value set or deleted, with the value it had (none: it was
    // not there).
    void RegistryValueChanged(platform::RegRoot root, std::string key, std::string name,
                              std::optional<platform::RegValue> before);
    void RegistryKeyCreated(platform::RegRoot root, std::string key);
    void RegistryKeyRemoved(platform::RegRoot root, std::string key);
    void WinIniValueChanged(std::string section, std::string key, std::optional<std::string> before);
    void WinIniSectionCreated(std::string section);
    void WinIniSectionRemoved(std::string section, std::vector<platform::ProfileEntry> entries);
    // A change that cannot be put back, named by what it did ("the printer
    // removed", a registry key deleted with all below it).
    void Irreversible(std::string what);

    Backups& FileBackups() { return backups_; }
    // The changes that cannot be put back, in their order.
    const std::vector<std::string>& IrreversibleChanges() const { return irreversible_; }
    bool Empty() const { return changes_.empty() && irreversible_.empty(); }
    // The folders and registry keys the changes made, in their order: what
    // the machine did not have before.
    std::vector<std::string> CreatedFolders() const;
    std::vector<std::pair<platform::RegRoot, std::string>> CreatedKeys() const;
    // The bytes of the files the changes wrote, as they were written.
    std::uint64_t WrittenBytes() const;

    // Puts back what was changed, the last change first. Goes on past a
    // change that cannot be put back and names each of those. The journal
    // is empty afterwards.
    std::vector<Unrestored> Undo();
    // Keeps the changes: deletes the kept files and the journal's folders
    // (what is held open goes when Windows next starts). The journal is
    // empty afterwards.
    void Commit();

private:
    struct FileCreation {
        std::string path;
        std::optional<platform::EntryFacts> written;  // what its handle said once it was written
    };
    struct FileKeeping {
        Backup backup;
    };
    struct FolderCreation {
        std::string path;
    };
    struct FolderRemoval {
        std::string path;
        std::uint32_t attributes;
    };
    struct AttributeChange {
        std::string path;
        std::uint32_t before;
    };
    struct Move {
        std::string from, to;
    };
    struct RestartReplacement {
        std::string from, to;
    };
    struct RegistryValueChange {
        platform::RegRoot root;
        std::string key, name;
        std::optional<platform::RegValue> before;
    };
    struct RegistryKeyCreation {
        platform::RegRoot root;
        std::string key;
    };
    struct RegistryKeyRemoval {
        platform::RegRoot root;
        std::string key;
    };
    struct WinIniValueChange {
        std::string section, key;
        std::optional<std::string> before;
    };
    struct WinIniSectionCreation {
        std::string section;
    };
    struct WinIniSectionRemoval {
        std::string section;
        std::vector<platform::ProfileEntry> entries;
    };
    using Change = std::variant<FileCreation, FileKeeping, FolderCreation, FolderRemoval, AttributeChange, Move,
                                RegistryValueChange, RegistryKeyCreation, RegistryKeyRemoval, WinIniValueChange,
                                WinIniSectionCreation, WinIniSectionRemoval, RestartReplacement>;

    // Each puts one change back; false when it could not.
    bool Revert(const FileCreation& change);
    bool Revert(const FileKeeping& change);
    bool Revert(const FolderCreation& change);
    bool Revert(const FolderRemoval& change);
    bool Revert(const AttributeChange& change);
    bool Revert(const Move& change);
    bool Revert(const RegistryValueChange& change);
    bool Revert(const RegistryKeyCreation& change);
    bool Revert(const RegistryKeyRemoval& change);
    bool Revert(const WinIniValueChange& change);
    bool Revert(const WinIniSectionCreation& change);
    bool Revert(const WinIniSectionRemoval& change);
    bool Revert(const RestartReplacement& change);
    static std::string SubjectOf(const Change& change);
    std::optional<platform::EntryFacts> FactsOf(std::string_view path);

    platform::FileSystem& files_;
    platform::Registry& registry_;
    platform::Profiles& profiles_;
    Backups backups_;
    std::vector<Change> changes_;
    std::vector<std::string> irreversible_;
};

// The error of a change, with what it was made to named on a line of its
// own before the system's message.
[[noreturn]] void ThrowNamed(const platform::SystemError& error, std::string_view subject);

// How a registry value is named to the user: "HKEY_LOCAL_MACHINE\key" and,
// for a named value, " [name]".
std::string RegistryName(platform::RegRoot root, std::string_view key, std::string_view name);

}  // namespace kl::journal
