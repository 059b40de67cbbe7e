/*
 * Wraps each library that loads so that calls into it are named in the journal as irreversible
 * before they run; resources and entry checks pass straight to the loaded library.
 */
#include "journal/JournalLibraries.h"

#include <string>

namespace kl::journal {
namespace {

class JournalLibrary : public platform::Library {
public:
    JournalLibrary(std::unique_ptr<platform::Library> inner, std::string path, Journal& journal)
        : inner_(std::move(inner)), path_(std::move(path)), journal_(journal) {}

    std::optional<std::string> StringResource(unsigned id) override { return inner_->StringResource(id); }
    std::optional<platform::Bitmap> BitmapResource(std::string_view name) override {
        return inner_->BitmapResource(name);
    }
    bool HasEntry(std::string_view name) override { return inner_->HasEntry(name); }
    // Named before the call: whatever the library does, it may have begun.
    std::optional<std::int32_t> Call(std::string_view entry, std::span<const std::intptr_t> arguments) override {
        // Only an entry the library has is named, so a call to an absent entry leaves no journal
        // mark; the mark comes before the call, since the call may change the machine even if it
        // then fails.
        if (inner_->HasEntry(entry)) journal_.Irreversible(LibraryCallName(path_, entry));
        return inner_->Call(entry, arguments);
    }

private:
    std::unique_ptr<platform::Library> inner_;
    std::string path_;
    Journal& journal_;
};

}  // namespace

std::string LibraryCallName(std::string_view libraryPath, std::string_view entry) {
    // Only the part after the last slash or backslash is kept: "C:\dir\lib.dll" with "Go" gives
    // "lib.dll Go".
    const auto slash = libraryPath.find_last_of("\\/");
    const std::string_view file = slash == std::string_view::npos ? libraryPath : libraryPath.substr(slash + 1);
    return std::string(file) + " " + std::string(entry);
}

std::unique_ptr<platform::Library> JournalLibraries::Load(std::string_view path) {
    std::unique_ptr<platform::Library> library = inner_.Load(path);
    if (!library) return nullptr;
    return std::make_unique<JournalLibrary>(std::move(library), std::string(path), journal_);
}

}  // namespace kl::journal
