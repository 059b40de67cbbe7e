// What a contract test runs against: one machine (the in-memory one or the
// real one) with a folder and a registry key of the test's own, and a way to
// lay files into that folder as bytes.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::contract {

class World {
public:
    virtual ~World() = default;

    virtual platform::Profiles& Profiles() = 0;
    virtual platform::FileSystem& Files() = 0;
    virtual platform::Registry& Registry() = 0;
    virtual platform::Shell& Shell() = 0;
    virtual platform::Desktop& Desktop() = 0;

    // A folder that exists and is empty, without a trailing backslash; it
    // is removed with everything in it when the world ends.
    virtual std::string Folder() const = 0;
    // Writes `bytes` as the file `name` of Folder() (sub-folders created).
    virtual void PutFile(std::string_view name, std::string_view bytes) = 0;
    virtual void PutFolder(std::string_view name) = 0;
    // Sets the file's attributes (platform::attr values).
    virtual void SetAttributes(std::string_view name, std::uint32_t attributes) = 0;
    // A key below HKEY_CURRENT_USER that does not exist yet; removed with
    // everything below it when the world ends.
    virtual std::string RegistryKey() const = 0;
    // Opens a top-level window of the test's own, of a class and title no
    // other window has; it closes when asked to, and goes with the world.
    virtual std::uintptr_t OpenWindow(std::string_view className, std::string_view title) = 0;

    std::string PathOf(std::string_view name) const { return Folder() + "\\" + std::string(name); }
};

struct WorldKind {
    std::string name;
    std::function<std::unique_ptr<World>()> make;
};

inline std::ostream& operator<<(std::ostream& out, const WorldKind& kind) { return out << kind.name; }

// Every machine of this build: the in-memory one, and under Windows the
// real one.
std::vector<WorldKind> AllWorlds();
std::unique_ptr<World> MakeMemoryWorld();
// The real machine (Windows only).
std::unique_ptr<World> MakeRealWorld();

}  // namespace kl::contract
