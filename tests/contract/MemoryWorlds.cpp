#include "World.h"

namespace kl::contract {

// Lists the in-memory machine as the only world these contract tests run against.
std::vector<WorldKind> AllWorlds() { return {{"Memory", MakeMemoryWorld}}; }

}  // namespace kl::contract
