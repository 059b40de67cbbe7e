/*
 * Wraps each library the machine loads, so that a call to any entry outside kReadingEntries is
 * only named in the plan and not made. String and bitmap resources, entry checks and the reading
 * entries still go to the machine's library. Load hands out the wrapper, which owns that library
 * and keeps the path as it was asked and the plan shared with the other preview parts.
 */
#include "preview/PreviewLibraries.h"

#include <string>

namespace kl::preview {
namespace {

// The entry points that only read: made in a preview too.
constexpr std::string_view kReadingEntries[] = {"GetVer"};

// The match is exact and case-sensitive, so "getver" is not a reading entry.
bool OnlyReads(std::string_view entry) {
    for (const std::string_view reading : kReadingEntries)
        if (entry == reading) return true;
    return false;
}

class PreviewLibrary : public platform::Library {
public:
    PreviewLibrary(std::unique_ptr<platform::Library> inner, std::string path, Plan& plan)
        : inner_(std::move(inner)), path_(std::move(path)), plan_(plan) {}

    std::optional<std::string> StringResource(unsigned id) override { return inner_->StringResource(id); }
    std::optional<platform::Bitmap> BitmapResource(std::string_view name) override {
        return inner_->BitmapResource(name);
    }
    bool HasEntry(std::string_view name) override { return inner_->HasEntry(name); }
    // An entry the library lacks answers none, as the machine would, and nothing is named; any
    // other changing call is named once per call and answers 1.
    std::optional<std::int32_t> Call(std::string_view entry, std::span<const std::intptr_t> arguments) override {
        if (OnlyReads(entry)) return inner_->Call(entry, arguments);
        if (!inner_->HasEntry(entry)) return std::nullopt;
        plan_.LibraryCall(path_, entry);
        return 1;
    }

private:
    std::unique_ptr<platform::Library> inner_;
    std::string path_;
    Plan& plan_;
};

}  // namespace

std::unique_ptr<platform::Library> PreviewLibraries::Load(std::string_view path) {
    std::unique_ptr<platform::Library> library = inner_.Load(path);
    if (!library) return nullptr;
    return std::make_unique<PreviewLibrary>(std::move(library), std::string(path), plan_);
}

}  // namespace kl::preview
