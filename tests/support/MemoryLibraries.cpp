/*
 * Serves scripted libraries by lower-case path. Load finds the ScriptedLibrary that Add stored,
 * counts the load and returns a Loaded handle bound to that script. The handle answers resources
 * and entry calls from the script's maps, logs each call with the owner, and keeps the owner's
 * count of live handles in step through its constructor and destructor.
 */
#include "MemoryLibraries.h"

#include "text/CaseFold.h"

namespace kl::test {

class MemoryLibraries::Loaded : public platform::Library {
public:
    // The handle holds references to the owner and the script, so both must outlive it, and its
    // path must not be Removed while it lives.
    Loaded(MemoryLibraries& owner, std::string path, ScriptedLibrary& script)
        : owner_(owner), path_(std::move(path)), script_(script) {
        ++owner_.loadedNow_;
    }
    ~Loaded() override { --owner_.loadedNow_; }

    std::optional<std::string> StringResource(unsigned id) override {
        auto it = script_.strings.find(id);
        if (it == script_.strings.end()) return std::nullopt;
        return it->second;
    }
    std::optional<platform::Bitmap> BitmapResource(std::string_view name) override {
        auto it = script_.bitmaps.find(std::string(name));
        if (it == script_.bitmaps.end()) return std::nullopt;
        return it->second;
    }
    bool HasEntry(std::string_view name) override { return script_.entries.count(std::string(name)) > 0; }
    // Only an entry the script has is recorded: a missing name returns no value. The record is
    // made before the entry runs, so a call that throws is still listed.
    std::optional<std::int32_t> Call(std::string_view entry, std::span<const std::intptr_t> arguments) override {
        auto it = script_.entries.find(std::string(entry));
        if (it == script_.entries.end()) return std::nullopt;
        owner_.calls_.push_back({path_, std::string(entry), {arguments.begin(), arguments.end()}});
        return it->second(arguments);
    }

private:
    MemoryLibraries& owner_;
    std::string path_;
    ScriptedLibrary& script_;
};

ScriptedLibrary& MemoryLibraries::Add(std::string_view path) { return libraries_[text::ToLower(path)]; }

void MemoryLibraries::Remove(std::string_view path) { libraries_.erase(text::ToLower(path)); }

int MemoryLibraries::Loads(std::string_view path) const {
    auto it = loads_.find(text::ToLower(path));
    return it == loads_.end() ? 0 : it->second;
}

std::unique_ptr<platform::Library> MemoryLibraries::Load(std::string_view path) {
    const std::string key = text::ToLower(path);
    auto it = libraries_.find(key);
    if (it == libraries_.end()) return nullptr;
    ++loads_[key];
    // The handle keeps the path as the caller wrote it, so a LibraryCall shows that case while
    // loads_ counts by lower case.
    return std::make_unique<Loaded>(*this, std::string(path), it->second);
}

}  // namespace kl::test
