#include "journal/JournalFileSystem.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "journal/FileReplacement.h"

namespace kl::journal {
namespace {

// The folder above `path`, or the empty text at a drive's root or a share.
std::string_view ParentOf(std::string_view path) {
    const auto slash = path.find_last_of('\\');
    if (slash == std::string_view::npos || slash == 0 || path[slash - 1] == '\\') return {};
    return path.substr(0, slash);
}

// A file being written whose write errors name it, as the error of its
// creation does. Once closed, the journal knows it as it was written.
class NamedOutputFile : public platform::OutputFile {
public:
    NamedOutputFile(std::unique_ptr<platform::OutputFile> inner, std::string_view path, Journal& journal)
        : inner_(std::move(inner)), path_(path), journal_(journal) {}
    ~NamedOutputFile() override {
        inner_.reset();
        journal_.FileWritten(path_);
    }
    void Write(std::span<const std::byte> bytes) override {
        try {
            inner_->Write(bytes);
        } catch (const platform::SystemError& error) {
            ThrowNamed(error, path_);
        }
    }

private:
    std::unique_ptr<platform::OutputFile> inner_;
    std::string path_;
    Journal& journal_;
};

}  // namespace

bool JournalFileSystem::CreateDirectoryTree(std::string_view path) {
    std::string_view folder = path;
    while (folder.size() > 1 && folder.back() == '\\') folder.remove_suffix(1);
    std::vector<std::string> missing;  // deepest first
    for (std::string_view at = folder; !at.empty() && !inner_.DirectoryExists(at); at = ParentOf(at))
        missing.emplace_back(at);
    const bool created = inner_.CreateDirectoryTree(path);
    // Also after a failure: the folders it made before it stopped.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (inner_.DirectoryExists(*it)) journal_.FolderCreated(*it);
    return created;
}

bool JournalFileSystem::CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) {
    return CopyFileWithProgress(source, destination, failIfExists, nullptr).has_value();
}

// A new file is tried first: it needs no backup, and under Wine each look-up
// of a name that is not there reads the whole folder, which for a folder of
// thousands of files costs more than the copy itself. The journal takes the
// new file's facts from the copy, which read them through the handle it
// wrote with. An existing file is kept as a backup and replaced, unless
// `failIfExists`.
std::optional<platform::EntryFacts> JournalFileSystem::CopyFileWithProgress(std::string_view source,
                                                                            std::string_view destination,
                                                                            bool failIfExists,
                                                                            const platform::CopyProgress& progress) {
    std::optional<platform::EntryFacts> copied = inner_.CopyFileWithProgress(source, destination, true, progress);
    if (copied) {
        journal_.FileCreated(std::string(destination), *copied);
        return copied;
    }
    if (failIfExists || !inner_.AttributesOf(destination)) return copied;
    FileReplacement replacement(journal_, destination, kRefusedWhenReplaced);
    copied = inner_.CopyFileWithProgress(source, destination, false, progress);
    if (copied) {
        replacement.Done(false);
        journal_.FileCreated(std::string(destination), *copied);
    }
    return copied;
}

bool JournalFileSystem::RemoveFile(std::string_view path) {
    if (!inner_.FileExists(path)) return inner_.RemoveFile(path);
    FileReplacement removal(journal_, path, kRefusedWhenRemoved);
    if (!removal.Moved() && !inner_.RemoveFile(path)) return false;
    removal.Done(false);
    return true;
}

bool JournalFileSystem::ChangeAttributes(std::string_view path, std::uint32_t attributes) {
    const std::optional<std::uint32_t> before = inner_.AttributesOf(path);
    if (!inner_.ChangeAttributes(path, attributes)) return false;
    if (before) journal_.AttributesChanged(std::string(path), *before);
    return true;
}

bool JournalFileSystem::RemoveEmptyDirectory(std::string_view path) {
    const std::optional<std::uint32_t> attributes = inner_.AttributesOf(path);
    if (!inner_.RemoveEmptyDirectory(path)) return false;
    journal_.FolderRemoved(std::string(path), attributes.value_or(platform::attr::Directory));
    return true;
}

bool JournalFileSystem::MoveTo(std::string_view from, std::string_view to) {
    if (!inner_.MoveTo(from, to)) return false;
    journal_.Moved(std::string(from), std::string(to));
    return true;
}

bool JournalFileSystem::RemoveAtRestart(std::string_view path) {
    if (!inner_.RemoveAtRestart(path)) return false;
    journal_.Irreversible(std::string(path));
    return true;
}

bool JournalFileSystem::ReplaceAtRestart(std::string_view from, std::string_view to) {
    if (!inner_.ReplaceAtRestart(from, to)) return false;
    journal_.ReplacedAtRestart(std::string(from), std::string(to));
    return true;
}

bool JournalFileSystem::CancelAtRestart(std::string_view from) {
    if (!inner_.CancelAtRestart(from)) return false;
    journal_.Irreversible(std::string(from));
    return true;
}

std::unique_ptr<platform::InputFile> JournalFileSystem::OpenRead(std::string_view path) {
    try {
        return inner_.OpenRead(path);
    } catch (const platform::SystemError& error) {
        ThrowNamed(error, path);
    }
}

std::unique_ptr<platform::OutputFile> JournalFileSystem::CreateFile(std::string_view path) {
    FileReplacement replacement(journal_, path, kRefusedWhenReplaced);
    std::unique_ptr<platform::OutputFile> file;
    try {
        file = inner_.CreateFile(path);
    } catch (const platform::SystemError& error) {
        ThrowNamed(error, path);
    }
    replacement.Done(true);
    return std::make_unique<NamedOutputFile>(std::move(file), path, journal_);
}

std::unique_ptr<platform::OutputFile> JournalFileSystem::CreateNewFile(std::string_view path) {
    std::unique_ptr<platform::OutputFile> file;
    try {
        file = inner_.CreateNewFile(path);
    } catch (const platform::SystemError& error) {
        ThrowNamed(error, path);
    }
    journal_.FileCreated(std::string(path));
    return std::make_unique<NamedOutputFile>(std::move(file), path, journal_);
}

std::unique_ptr<platform::HeldEntry> JournalFileSystem::OpenForRemoval(std::string_view path) {
    throw std::logic_error("no removal past the undo journal: " + std::string(path));
}

}  // namespace kl::journal
