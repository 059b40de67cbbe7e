/*
 * Checks Shell::Open in each world. A small script that exits at once must start, with or without
 * arguments and a working folder. Opening a file or a folder that does not exist must fail.
 */
#include <string>

#include "ContractTest.h"

namespace kl::contract {
namespace {

// A program that ends as soon as it starts.
constexpr const char* kProgram = "ends at once.cmd";
// The script exits with code 0 straight away, so starting it leaves nothing running.
constexpr const char* kProgramText = "@exit 0\r\n";

class ShellOpenContract : public ContractTest {
protected:
    platform::Shell& Shell() { return TheWorld().Shell(); }
};

TEST_P(ShellOpenContract, AProgramThatIsThereStarts) {
    TheWorld().PutFile(kProgram, kProgramText);
    EXPECT_TRUE(Shell().Open(TheWorld().PathOf(kProgram), "", ""));
    EXPECT_TRUE(Shell().Open(TheWorld().PathOf(kProgram), "/quiet", TheWorld().Folder()));
}

TEST_P(ShellOpenContract, NothingStartsFromAMissingFileOrFolder) {
    TheWorld().PutFile(kProgram, kProgramText);
    const std::string cases[] = {
        /* 0 */ TheWorld().PathOf("setup.exe"),
        /* 1 */ TheWorld().PathOf("no folder\\setup.exe"),
        /* 2 */ TheWorld().PathOf("no folder\\" + std::string(kProgram)),
    };
    // Row 2 uses the real script's name in a folder that does not exist, so only the folder can
    // make it fail. Each failure names its row and path.
    for (std::size_t row = 0; row < std::size(cases); ++row)
        EXPECT_FALSE(Shell().Open(cases[row], "", "")) << "row " << row << ": " << cases[row];
}

KL_CONTRACT_ON_EVERY_MACHINE(ShellOpenContract);

}  // namespace
}  // namespace kl::contract
