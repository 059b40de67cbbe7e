#include "../install/InstallFixture.h"
#include "registration/ProductRegistry.h"

namespace kl::test {
namespace {

using platform::RegRoot;

class ProductRegistryTest : public InstallFixture {
protected:
    std::optional<std::string> KeyValue(std::string_view name) const {
        return machine.registry.Get(RegRoot::LocalMachine, "SOFTWARE\\Mirel\\Koralink", name);
    }
    std::string WinIni(std::string_view key) { return machine.profiles.ReadWinIni("Mirel", key, "<none>"); }
};

TEST_F(ProductRegistryTest, WritesWinIniAndTheProductKey) {
    env.InstallDir = "C:\\Program Files\\Mirel\\Koralink 5";
    // An earlier Version value must be overwritten with the configured 5.0.
    machine.profiles.SetWinIni("Mirel", "Version", "4.2");
    registration::WriteProductRegistry(seam, language, env.InstallDir, config.VersionNumber);

    EXPECT_EQ(WinIni("Path"), "C:\\Program Files\\Mirel\\Koralink 5");
    EXPECT_EQ(WinIni("Version"), "5.0");
    EXPECT_EQ(KeyValue("Path"), "C:\\Program Files\\Mirel\\Koralink 5");
    EXPECT_EQ(KeyValue("DataPath"), "C:\\Program Files\\Mirel\\Koralink 5");
    // A successful run shows no dialog.
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(ProductRegistryTest, AFailedWinIniWriteShowsItsCodeInDecimalAndTheKeyIsStillWritten) {
    // Every win.ini write fails with 1314, and the code must appear in decimal in the built-in
    // message.
    machine.profiles.FailWinIniWrites(1314);
    registration::WriteProductRegistry(seam, language, env.InstallDir, config.VersionNumber);

    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].type, platform::DialogType::Error);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Ошибка 1314 при записи в win.ini");
    EXPECT_EQ(WinIni("Path"), "<none>");
    EXPECT_EQ(WinIni("Version"), "<none>");
    // The registry step still runs after the win.ini failure.
    EXPECT_EQ(KeyValue("Path"), env.InstallDir);
    EXPECT_EQ(KeyValue("DataPath"), env.InstallDir);
}

TEST_F(ProductRegistryTest, ADeniedRegistryShowsOneRightsMessageAndTheStepGoesOn) {
    // Denying LocalMachine gives exactly one rights message, while win.ini is still written.
    machine.registry.Deny(RegRoot::LocalMachine);
    registration::WriteProductRegistry(seam, language, env.InstallDir, config.VersionNumber);

    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].type, platform::DialogType::Error);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Hедостаточно пpав для записи в системный pеестp Windows");
    EXPECT_EQ(WinIni("Path"), env.InstallDir);
    EXPECT_EQ(KeyValue("Path"), std::nullopt);
    EXPECT_EQ(KeyValue("DataPath"), std::nullopt);
}

TEST_F(ProductRegistryTest, BothFailuresAreReportedEachInTurn) {
    machine.profiles.FailWinIniWrites(5);
    machine.registry.Deny(RegRoot::LocalMachine);
    registration::WriteProductRegistry(seam, language, env.InstallDir, config.VersionNumber);

    // The win.ini failure is shown first and the registry failure second, following the order of
    // the two steps.
    ASSERT_EQ(machine.dialogs.Shown().size(), 2u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Ошибка 5 при записи в win.ini");
    EXPECT_TRUE(machine.dialogs.Shown()[1].text.starts_with("Hедостаточно")) << machine.dialogs.Shown()[1].text;
}

TEST_F(ProductRegistryTest, ATranslatedMessageTakesTheCodeOnlyForItsFirstPlaceholder) {
    // The English message has %s, then %d and another %s. Only the first placeholder receives the
    // code; the rest are left as written.
    machine.AddProfile("D:\\English.lng", "[KORALINK]\r\nmesErWinIni=Error %s writing win.ini (%d %s)\r\n");
    language.Select(1, "English", "D:");
    machine.profiles.FailWinIniWrites(87);
    registration::WriteWinIniValues(seam, language, env.InstallDir, config.VersionNumber);

    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Error 87 writing win.ini (%d %s)");
}

}  // namespace
}  // namespace kl::test
