// A case-insensitive file system with Windows paths, held in memory: drive
// letters, backslashes, attributes and free space. It can be told to fail
// the Nth read or write, or any access to one path.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace kl::test {

class MemoryFileSystem : public platform::FileSystem {
public:
    MemoryFileSystem();

    // --- setting the scene
    void AddDrive(char letter, std::int64_t freeBytes = 1'000'000'000);
    void SetFreeBytes(char letter, std::int64_t freeBytes);
    void AddDirectory(std::string_view path);  // with its parents
    void AddFile(std::string_view path, std::string_view bytes, std::uint32_t attributes = platform::attr::Archive);
    void SetAttributes(std::string_view path, std::uint32_t attributes);
    void SetDriveCurrentDirectory(char letter, std::string_view path);
    // A second name of an existing file: both names are the same file, its
    // bytes and attributes shared.
    void AddHardLink(std::string_view existing, std::string_view path);
    // A junction at `path` that leads to the folder `target`: a path through
    // it goes on in the target, as the system resolves it.
    void AddJunction(std::string_view path, std::string_view target);
    // The next time `path` is opened for removal, `change` runs first: a
    // test's way to change the scene between a look at a path and its use.
    void BeforeOpeningForRemoval(std::string_view path, std::function<void()> change);

    // --- looking at the result
    bool Has(std::string_view path) const;
    std::string Contents(std::string_view path) const;  // the file's bytes; throws when missing
    std::vector<std::string> FilesBelow(std::string_view folder) const;
    // Every folder and file, a line each in the order of their paths: the
    // path as the machine holds it, the attributes and, for a file, its
    // size and bytes; for comparing whole machines.
    std::vector<std::string> Listing() const;

    // --- failures: the Nth call (1-based, counted from now) fails
    void FailReadNumber(int n) { failRead_ = reads_ + n; }
    void FailWriteNumber(int n) { failWrite_ = writes_ + n; }
    void FailOpen(std::string_view path);    // OpenRead and CreateFile of this path throw
    void FailCopyTo(std::string_view path);  // CopyFileTo into this path fails
    // A file another program holds open and shares with nobody: it cannot
    // be read, written, removed or moved.
    void Lock(std::string_view path);
    // A file whose permissions refuse its removal: it cannot be removed or
    // moved, and is not in use.
    void Deny(std::string_view path);
    // Files the system was asked to remove when Windows next starts (their
    // keys: lower case).
    std::set<std::string> PendingRemovals() const;
    // The replacements arranged for the next start, in their order: from,
    // then to, as the caller wrote them.
    std::vector<std::pair<std::string, std::string>> PendingReplacements() const;
    // Windows starts again: no program holds a file any more, and what was
    // arranged is done in its order. The files asked for go, whatever their
    // attributes, and a folder when it is empty; a replacement moves its
    // file over what is there.
    void Restart();

    // --- the interface
    std::vector<platform::FoundEntry> Find(std::string_view mask) override;
    bool FileExists(std::string_view path) override;
    bool DirectoryExists(std::string_view path) override;
    bool CreateDirectoryTree(std::string_view path) override;
    bool CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) override;
    // Tells `progress` after each 64 KiB of the file and after its last piece.
    std::optional<platform::EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                             bool failIfExists,
                                                             const platform::CopyProgress& progress) override;
    bool RemoveFile(std::string_view path) override;
    std::optional<std::uint32_t> AttributesOf(std::string_view path) override;
    bool ChangeAttributes(std::string_view path, std::uint32_t attributes) override;
    bool RemoveEmptyDirectory(std::string_view path) override;
    bool MoveTo(std::string_view from, std::string_view to) override;
    bool RemoveAtRestart(std::string_view path) override;
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateFile(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateNewFile(std::string_view path) override;
    // While held, an entry (and the folders above it) cannot be moved or
    // removed by path.
    std::unique_ptr<platform::HeldEntry> OpenForRemoval(std::string_view path) override;
    std::int64_t FreeBytes(std::string_view path) override;
    std::string ShortPath(std::string_view path) override;
    std::vector<char> Drives() override;
    std::string DriveCurrentDirectory(char drive) override;
    std::string ToAnsi(std::string_view utf8) override;  // code page 1251
    std::string FromAnsi(std::string_view ansi) override;
    bool InUse(std::string_view path) override;  // a file locked by Lock
    bool ReplaceAtRestart(std::string_view from, std::string_view to) override;
    bool CancelAtRestart(std::string_view from) override;

private:
    // An operation arranged for the next start: `to` empty for a removal.
    struct AtRestart {
        std::string from, to;
    };

    struct Node {
        Node(std::string path, bool directory, std::uint32_t attributes, std::string bytes)
            : path(std::move(path)), directory(directory), attributes(attributes), bytes(std::move(bytes)) {}

        std::string path;  // as first written
        bool directory = false;
        std::uint32_t attributes = 0;
        std::string bytes;
        std::uint64_t id = 0;       // the same for every name of a file
        std::uint64_t changes = 0;  // counts the writes: the time of the last change
        std::string target;         // a junction's folder, as a key
    };
    class Reader;
    class Writer;
    class Held;

    // `node` stored at `key` as a new file or folder of its own.
    Node& Put(const std::string& key, Node node);
    // Every name of the file `id`.
    std::vector<Node*> NamesOf(std::uint64_t id);
    // What a handle of the entry would say of it.
    platform::EntryFacts FactsOf(const Node& node);
    // Whether the entry `key`, or one below it, is held for removal.
    bool HeldAtOrBelow(const std::string& key) const;
    std::unique_ptr<platform::HeldEntry> Hold(const std::string& key);

    static std::string Key(std::string_view path);
    static std::string ParentKey(const std::string& key);
    // The key of `path`, whose parts may be short (8.3) names of existing
    // entries; parts past the last existing one are kept as given.
    std::string Resolve(std::string_view path) const;
    // The 8.3 name of the entry `key`: its own name when that is one, else
    // one made the way Windows makes them ("LONGFO~1.TXT").
    std::string ShortName(const std::string& key) const;
    Node* Lookup(std::string_view path);
    const Node* Lookup(std::string_view path) const;
    bool ParentExists(const std::string& key) const;
    void CountRead();
    void CountWrite();

    std::map<std::string, Node> nodes_;  // by lower-case path without trailing "\"
    std::map<char, std::int64_t> freeBytes_;
    std::map<char, std::string> currentDirs_;
    std::set<std::string> failOpen_;
    std::set<std::string> failCopyTo_;
    std::set<std::string> locked_;
    std::set<std::string> denied_;
    std::vector<AtRestart> atRestart_;
    std::multiset<std::string> held_;
    std::map<std::string, std::function<void()>> beforeOpening_;
    std::uint64_t lastId_ = 0;
    long reads_ = 0, writes_ = 0, failRead_ = -1, failWrite_ = -1;
};

// Matches a name against a mask with "*" and "?", without regard to case,
// the way the system's file search does ("*.*" matches names without a dot).
bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace kl::test
