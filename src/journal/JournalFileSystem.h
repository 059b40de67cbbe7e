// The machine's files, with every change recorded in the journal first:
// files written, replaced or removed, folders created or removed, attributes
// changed, files moved. Reads go straight through.
#pragma once

#include <string>
#include <string_view>

#include "journal/Journal.h"

namespace kl::journal {

class JournalFileSystem : public platform::FileSystem {
public:
    JournalFileSystem(platform::FileSystem& inner, Journal& journal) : inner_(inner), journal_(journal) {}

    bool CreateDirectoryTree(std::string_view path) override;
    bool CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) override;
    std::optional<platform::EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                             bool failIfExists,
                                                             const platform::CopyProgress& progress) override;
    bool RemoveFile(std::string_view path) override;
    bool ChangeAttributes(std::string_view path, std::uint32_t attributes) override;
    bool RemoveEmptyDirectory(std::string_view path) override;
    bool MoveTo(std::string_view from, std::string_view to) override;
    // Cannot be taken back once arranged: named as such.
    bool RemoveAtRestart(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateFile(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateNewFile(std::string_view path) override;
    // The install phase removes only what the journal can put back: a
    // removal through a held entry is refused as a programming error.
    std::unique_ptr<platform::HeldEntry> OpenForRemoval(std::string_view path) override;

    std::vector<platform::FoundEntry> Find(std::string_view mask) override { return inner_.Find(mask); }
    bool FileExists(std::string_view path) override { return inner_.FileExists(path); }
    bool DirectoryExists(std::string_view path) override { return inner_.DirectoryExists(path); }
    std::optional<std::uint32_t> AttributesOf(std::string_view path) override { return inner_.AttributesOf(path); }
    // Its error names the file.
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override;
    std::int64_t FreeBytes(std::string_view path) override { return inner_.FreeBytes(path); }
    std::string ShortPath(std::string_view path) override { return inner_.ShortPath(path); }
    std::vector<char> Drives() override { return inner_.Drives(); }
    std::string DriveCurrentDirectory(char drive) override { return inner_.DriveCurrentDirectory(drive); }
    std::string ToAnsi(std::string_view utf8) override { return inner_.ToAnsi(utf8); }
    std::string FromAnsi(std::string_view ansi) override { return inner_.FromAnsi(ansi); }
    bool InUse(std::string_view path) override { return inner_.InUse(path); }
    // Recorded, for undo to take the arrangement back.
    bool ReplaceAtRestart(std::string_view from, std::string_view to) override;
    // Named as a change that cannot be put back, as RemoveAtRestart is.
    bool CancelAtRestart(std::string_view from) override;

private:
    platform::FileSystem& inner_;
    Journal& journal_;
};

}  // namespace kl::journal
