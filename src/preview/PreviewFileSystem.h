// The machine's files as a run would leave them, changing nothing: each
// folder created, file written, copied, moved or removed and each change of
// attributes is kept here, over the machine's own, and named in the plan.
// Reads see what is kept here first, then the machine: a folder created
// exists, a file written reads back its bytes, a file copied reads back
// those of its source, a file removed is gone.
//
// What the preview cannot know it takes as the machine says it now: free
// space, and whether a copy's source can be read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "preview/Plan.h"

namespace kl::preview {

class PreviewFileSystem : public platform::FileSystem {
public:
    PreviewFileSystem(platform::FileSystem& inner, Plan& plan) : inner_(inner), plan_(plan) {}

    // Reads.
    std::vector<platform::FoundEntry> Find(std::string_view mask) override;
    bool FileExists(std::string_view path) override;
    bool DirectoryExists(std::string_view path) override;
    std::optional<std::uint32_t> AttributesOf(std::string_view path) override;
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override;
    std::int64_t FreeBytes(std::string_view path) override { return inner_.FreeBytes(path); }
    std::string ShortPath(std::string_view path) override { return inner_.ShortPath(path); }
    std::vector<char> Drives() override { return inner_.Drives(); }
    std::string DriveCurrentDirectory(char drive) override { return inner_.DriveCurrentDirectory(drive); }
    std::string ToAnsi(std::string_view utf8) override { return inner_.ToAnsi(utf8); }
    std::string FromAnsi(std::string_view ansi) override { return inner_.FromAnsi(ansi); }
    // A file of the machine that another program holds now; never one the
    // preview wrote.
    bool InUse(std::string_view path) override;

    // Changes.
    bool CreateDirectoryTree(std::string_view path) override;
    bool CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) override;
    std::optional<platform::EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                             bool failIfExists,
                                                             const platform::CopyProgress& progress) override;
    bool RemoveFile(std::string_view path) override;
    bool ChangeAttributes(std::string_view path, std::uint32_t attributes) override;
    bool RemoveEmptyDirectory(std::string_view path) override;
    bool MoveTo(std::string_view from, std::string_view to) override;
    // Named in the plan; the file stays until Windows starts again.
    bool RemoveAtRestart(std::string_view path) override;
    // Named in the plan and kept until taken back, so that an undo in the
    // preview takes back only what the preview arranged.
    bool ReplaceAtRestart(std::string_view from, std::string_view to) override;
    bool CancelAtRestart(std::string_view from) override;
    std::unique_ptr<platform::OutputFile> CreateFile(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateNewFile(std::string_view path) override;
    // An entry of the machine is opened on the machine, so that one it
    // could not open for its removal is refused here too; its removal is
    // kept here.
    std::unique_ptr<platform::HeldEntry> OpenForRemoval(std::string_view path) override;

    // A file another part of the machine writes (the shell, a shortcut):
    // there from now on, its bytes empty. False when its folder is missing.
    bool AddWritten(std::string_view path);

private:
    class Writer;
    class Held;

    struct Entry {
        enum class Kind { File, Folder, Gone };
        Kind kind = Kind::Gone;
        std::string path;  // normal, as spelled
        std::uint32_t attributes = 0;
        std::uint64_t size = 0;
        // A file's bytes: written here, or else those of `machineFile`, a
        // file of the machine (none for a file without bytes).
        std::optional<std::string> bytes;
        std::string machineFile;
    };

    // What is at the path, kept here or on the machine; none for nothing.
    std::optional<Entry> Lookup(std::string_view path);
    void Keep(Entry entry);
    // The names in a folder, without "." and "..".
    std::vector<std::string> Children(std::string_view folder);
    bool ParentIsFolder(std::string_view path);
    std::optional<Entry> Copy(std::string_view source, std::string_view destination, bool failIfExists);
    // Removes a file that is not read-only, a folder that is empty, or a
    // link or junction in their place; false when it stays.
    bool Remove(const Entry& entry);
    bool Move(const Entry& from, const std::string& to);
    std::unique_ptr<platform::OutputFile> Create(std::string_view path);
    // A file written through Create is closed with these bytes.
    void Written(const std::string& path, std::string bytes);

    platform::FileSystem& inner_;
    Plan& plan_;
    std::map<std::string, Entry> entries_;     // by lower-case normal path
    std::set<std::string> arrangedAtRestart_;  // by lower-case normal path
};

}  // namespace kl::preview
