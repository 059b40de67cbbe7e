// The choices file on each machine: what one writes, the profile reader of
// each reads back to the same choices, and a hand-written file in the code
// page with comments and blanks reads alike.
#include "ContractTest.h"
#include "cmdline/ChoicesFile.h"
#include "support/CodePage.h"

namespace kl::contract {
namespace {

using cmdline::InstallSettings;

class ChoicesFileContract : public ContractTest {};

// Each field holds something a profile writer could lose: Cyrillic, a dash, a percent sign, CJK
// and an emoji in the folder, a leading blank in the group, and an empty set of file kinds.
// SaveChoices must answer false here, or the read-back is not tried.
TEST_P(ChoicesFileContract, WrittenChoicesReadBackTheSame) {
    InstallSettings choices;
    choices.folder = "D:\\Фирма Мирел\\Факс 5 — 100% 日本";
    choices.group = " Mirel\\Koralink 5.0 😀";
    choices.icons = cmdline::Icons{true, false, true};
    choices.fileKinds = FileKindSet{};
    choices.language = "Українська";
    choices.type = cmdline::InstallType::Server;
    choices.convert = false;
    choices.closeApplications = true;
    const std::string path = TheWorld().PathOf("choices.inf");
    ASSERT_FALSE(cmdline::SaveChoices(TheWorld().Files(), path, choices));
    EXPECT_EQ(cmdline::LoadChoices(TheWorld().Files(), TheWorld().Profiles(), path),
              cmdline::Checked<InstallSettings>(choices));
}

TEST_P(ChoicesFileContract, AHandWrittenFileReadsAlike) {
    // The text passes through test::ToAnsi, so the file holds code-page bytes. The reader must
    // skip the ';' lines and the blank one, trim around the key and the '=', drop the quotes, and
    // ignore the Dir of the [Other] section.
    TheWorld().PutFile("hand.inf", test::ToAnsi("; choices for the office\r\n"
                                                "[Setup]\r\n"
                                                "; the folder\r\n"
                                                "  Dir = \"C:\\Program Files\\Фирма\" \r\n"
                                                "icons=group, desktop\r\n"
                                                "\r\n"
                                                "[Other]\r\n"
                                                "Dir=C:\\Elsewhere\r\n"));
    // Only the folder and the icons are given, so every other field keeps its default. "group,
    // desktop" sets the first two flags and leaves the third false.
    InstallSettings expected;
    expected.folder = "C:\\Program Files\\Фирма";
    expected.icons = cmdline::Icons{true, true, false};
    EXPECT_EQ(cmdline::LoadChoices(TheWorld().Files(), TheWorld().Profiles(), TheWorld().PathOf("hand.inf")),
              cmdline::Checked<InstallSettings>(expected));
}

KL_CONTRACT_ON_EVERY_MACHINE(ChoicesFileContract);

}  // namespace
}  // namespace kl::contract
