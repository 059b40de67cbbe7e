// The fixture of every contract test: a fresh world of the machine the test
// is instantiated for.
#pragma once

#include <gtest/gtest.h>

#include "World.h"

namespace kl::contract {

class ContractTest : public ::testing::TestWithParam<WorldKind> {
protected:
    void SetUp() override { world_ = GetParam().make(); }
    World& TheWorld() { return *world_; }

private:
    std::unique_ptr<World> world_;
};

// Runs the tests of `Suite` once per machine, named after the machine.
#define KL_CONTRACT_ON_EVERY_MACHINE(Suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(Machines, Suite, ::testing::ValuesIn(::kl::contract::AllWorlds()), \
                             [](const auto& info) { return info.param.name; })

}  // namespace kl::contract
