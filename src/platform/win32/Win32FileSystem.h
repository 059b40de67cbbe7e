// Files and folders through the W functions.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Platform.h"

namespace kl::win32 {

// Implements every platform::FileSystem call for Windows through the W functions. Paths arrive as
// narrow std::string_view text, so each call needs a wide copy of them before it reaches the
// system. Apart from copyBuffer_, which starts empty in a new object, the class holds no state, so
// one object can serve any number of paths.
class Win32FileSystem : public platform::FileSystem {
public:
    std::vector<platform::FoundEntry> Find(std::string_view mask) override;
    bool FileExists(std::string_view path) override;
    bool DirectoryExists(std::string_view path) override;
    bool CreateDirectoryTree(std::string_view path) override;
    bool CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) override;
    std::optional<platform::EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                             bool failIfExists,
                                                             const platform::CopyProgress& progress) override;
    bool RemoveFile(std::string_view path) override;
    std::optional<std::uint32_t> AttributesOf(std::string_view path) override;
    bool ChangeAttributes(std::string_view path, std::uint32_t attributes) override;
    bool RemoveEmptyDirectory(std::string_view path) override;
    bool MoveTo(std::string_view from, std::string_view to) override;
    bool RemoveAtRestart(std::string_view path) override;
    // The opening calls hand their file back as a unique_ptr, so the caller owns it and its
    // closing, and the pointer type lets a failure come back as null.
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateFile(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateNewFile(std::string_view path) override;
    std::unique_ptr<platform::HeldEntry> OpenForRemoval(std::string_view path) override;
    std::int64_t FreeBytes(std::string_view path) override;
    std::string ShortPath(std::string_view path) override;
    std::vector<char> Drives() override;
    std::string DriveCurrentDirectory(char drive) override;
    std::string ToAnsi(std::string_view utf8) override;
    std::string FromAnsi(std::string_view ansi) override;
    bool InUse(std::string_view path) override;
    bool ReplaceAtRestart(std::string_view from, std::string_view to) override;
    // Edits the list of the next start's operations in the registry, which
    // has no call of its own to take one back.
    bool CancelAtRestart(std::string_view from) override;

private:
    // Being a member rather than a local, it is shared by every copy made through the same object.
    // Copies on one object therefore have to run one after another, and its memory stays allocated
    // until the object itself goes.
    std::vector<std::byte> copyBuffer_;  // the copy's pieces, kept from file to file
};

}  // namespace kl::win32
