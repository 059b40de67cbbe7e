// The checks that wait for start-up: the language against the medium's list,
// the installation type against the edition.
#include <gtest/gtest.h>

#include "cmdline/StartupChecks.h"

namespace kl::test {
namespace {

using cmdline::CommandLineError;

TEST(StartupChecksTest, TheLanguageMustBeInTheListAndTakesItsSpelling) {
    const std::vector<std::string> languages{"English", "German", "Russian", "Українська"};
    // Matching ignores letter case, also outside ASCII as the Ukrainian row shows, and returns the
    // list's own spelling.
    EXPECT_EQ(cmdline::MatchLanguage("english", languages), cmdline::Checked<std::string>("English"));
    EXPECT_EQ(cmdline::MatchLanguage("УКРАЇНСЬКА", languages), cmdline::Checked<std::string>("Українська"));

    const auto klingon = cmdline::MatchLanguage("Klingon", languages);
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(klingon));
    // The message names the option and the rejected value, and lists every offered language joined
    // by ", ".
    EXPECT_EQ(std::get<CommandLineError>(klingon).message,
              "/LANG: \"Klingon\" is not in the language list of this medium (English, German, Russian, Українська)");
    // With an empty list the message shows "(none)" where the languages would be.
    const auto none = cmdline::MatchLanguage("English", {});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(none));
    EXPECT_NE(std::get<CommandLineError>(none).message.find("(none)"), std::string::npos);
}

TEST(StartupChecksTest, AnInstallationTypeIsRefusedOnlyInTheStandardEdition) {
    cmdline::InstallSettings choices;
    // Without a chosen type there is nothing to refuse in either edition; with one, only a false
    // second argument, the standard edition, gives an error.
    EXPECT_FALSE(cmdline::CheckEdition(choices, false));
    choices.type = cmdline::InstallType::Client;
    EXPECT_FALSE(cmdline::CheckEdition(choices, true));
    const auto refused = cmdline::CheckEdition(choices, false);
    ASSERT_TRUE(refused);
    // The refusal names /TYPE both as its source and as the prefix of its message.
    EXPECT_EQ(refused->source, "/TYPE");
    EXPECT_TRUE(refused->message.starts_with("/TYPE: ")) << refused->message;
}

}  // namespace
}  // namespace kl::test
