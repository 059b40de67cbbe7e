// The whole in-memory machine at one moment: every file with its bytes and
// attributes, every folder, every registry key and value, and win.ini. Two
// snapshots show what changed between them.
#pragma once

#include <string>
#include <vector>

#include "MemoryMachine.h"

namespace kl::test {

struct MachineSnapshot {
    std::vector<std::string> files, registry, winIni;
};

MachineSnapshot Snapshot(const MemoryMachine& machine);

// The lines that differ: "- " and the line of `before` that is gone, "+ "
// and the line of `after` that is new. Empty when the machines are equal.
std::vector<std::string> Differences(const MachineSnapshot& before, const MachineSnapshot& after);

}  // namespace kl::test
