// Libraries whose resources and entry points a test scripts. Each call of an
// entry point is recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kl::test {

using EntryPoint = std::function<std::int32_t(std::span<const std::intptr_t>)>;

struct ScriptedLibrary {
    std::map<unsigned, std::string> strings;
    std::map<std::string, platform::Bitmap> bitmaps;
    std::map<std::string, EntryPoint> entries;
};

struct LibraryCall {
    std::string library;  // the path it was loaded from
    std::string entry;
    std::vector<std::intptr_t> arguments;
};

class MemoryLibraries : public platform::Libraries {
public:
    // Puts a library at `path`; loading any other path fails.
    ScriptedLibrary& Add(std::string_view path);
    void Remove(std::string_view path);

    const std::vector<LibraryCall>& Calls() const { return calls_; }
    int Loads(std::string_view path) const;
    int LoadedNow() const { return loadedNow_; }

    std::unique_ptr<platform::Library> Load(std::string_view path) override;

private:
    class Loaded;
    std::map<std::string, ScriptedLibrary> libraries_;  // by lower-case path
    std::map<std::string, int> loads_;
    std::vector<LibraryCall> calls_;
    int loadedNow_ = 0;
};

}  // namespace kl::test
