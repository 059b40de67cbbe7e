/*
 * Backs the contract tests with an in-memory machine. Each platform interface the World hands out
 * is the matching member of one test::MemoryMachine, and the Put and Set helpers write straight
 * into its file system. The constructor adds the fixed test folder first.
 */
#include "support/MemoryMachine.h"
#include "World.h"

namespace kl::contract {
namespace {

class MemoryWorld : public World {
public:
    MemoryWorld() { machine_.files.AddDirectory(Folder()); }

    platform::Profiles& Profiles() override { return machine_.profiles; }
    platform::FileSystem& Files() override { return machine_.files; }
    platform::Registry& Registry() override { return machine_.registry; }
    platform::Shell& Shell() override { return machine_.shell; }
    platform::Desktop& Desktop() override { return machine_.desktop; }

    std::string Folder() const override { return "C:\\Contract test"; }
    void PutFile(std::string_view name, std::string_view bytes) override {
        machine_.files.AddFile(PathOf(name), bytes);
    }
    void PutFolder(std::string_view name) override { machine_.files.AddDirectory(PathOf(name)); }
    void SetAttributes(std::string_view name, std::uint32_t attributes) override {
        machine_.files.SetAttributes(PathOf(name), attributes);
    }
    std::string RegistryKey() const override { return "Software\\Koralink contract test"; }
    std::uintptr_t OpenWindow(std::string_view className, std::string_view title) override {
        // Pre-incremented from 0x1000, so the first window gets 0x1001 and each later one a new
        // number; windows are only appended to the desktop's list.
        machine_.desktop.windows.push_back({++lastWindow_, std::string(className), std::string(title)});
        return lastWindow_;
    }

private:
    test::MemoryMachine machine_;
    std::uintptr_t lastWindow_ = 0x1000;
};

}  // namespace

std::unique_ptr<World> MakeMemoryWorld() { return std::make_unique<MemoryWorld>(); }

}  // namespace kl::contract
