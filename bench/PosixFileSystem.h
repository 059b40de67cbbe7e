// The file system of the machine the benchmark runs on, behind the seam:
// Windows paths are taken with "\" read as "/". Benchmark code: it lets the
// conversions stream real files on the host, where the real Windows machine
// is not available.
#pragma once

#include "platform/Platform.h"

namespace kl::bench {

class PosixFileSystem : public platform::FileSystem {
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
    // Attributes from the mode: read-only when the owner may not write; a
    // symbolic link reads as a reparse point.
    std::optional<std::uint32_t> AttributesOf(std::string_view path) override;
    bool ChangeAttributes(std::string_view path, std::uint32_t attributes) override;
    bool RemoveEmptyDirectory(std::string_view path) override;
    bool MoveTo(std::string_view from, std::string_view to) override;
    // The host does not restart into Windows.
    bool RemoveAtRestart(std::string_view) override { return false; }
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateFile(std::string_view path) override;
    std::unique_ptr<platform::OutputFile> CreateNewFile(std::string_view path) override;
    // The benchmarks remove nothing: a removal is refused as a programming error.
    std::unique_ptr<platform::HeldEntry> OpenForRemoval(std::string_view path) override;
    std::int64_t FreeBytes(std::string_view path) override;
    // The host has no short names and no drive letters.
    std::string ShortPath(std::string_view path) override { return std::string(path); }
    std::vector<char> Drives() override { return {}; }
    std::string DriveCurrentDirectory(char) override { return "/"; }
    // The host's texts are UTF-8 already.
    std::string ToAnsi(std::string_view utf8) override { return std::string(utf8); }
    std::string FromAnsi(std::string_view ansi) override { return std::string(ansi); }
    // The host shares every file, and does not restart into Windows.
    bool InUse(std::string_view) override { return false; }
    bool ReplaceAtRestart(std::string_view, std::string_view) override { return false; }
    bool CancelAtRestart(std::string_view) override { return false; }
};

}  // namespace kl::bench
