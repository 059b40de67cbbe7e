/*
 * Tests the entry under the Windows Uninstall key, named "Koralink " plus the version.
 * AddUninstallInfo writes the name, command lines, icon, links and flags, and adds mailto: to the
 * help link only when it has no scheme. AddInstallFacts adds the size and date. Value reads one
 * string from the entry for a given version. The tests cover the expected values, scheme handling,
 * one entry per version with rewriting, a translated name suffix, and a denied registry, which
 * throws without showing a dialog.
 */
#include "../install/InstallFixture.h"
#include "registration/UninstallEntry.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// The trailing backslash lets the entry name be appended directly.
constexpr const char* kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

class UninstallEntryTest : public InstallFixture {
protected:
    std::optional<std::string> Value(std::string_view version, std::string_view name) const {
        return machine.registry.Get(RegRoot::LocalMachine, std::string(kUninstall) + "Koralink " + std::string(version),
                                    name);
    }
};

TEST_F(UninstallEntryTest, WritesTheSevenValuesWithAQuotedCommandLineThenTheInstallSource) {
    env.InstallDir = "C:\\Program Files\\Mirel\\Koralink Fax";
    config.HomePage = "www.mirel.example";
    config.MailTo = "help@mirel.example";
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);

    // URLInfoAbout is the home page as configured, with no scheme added, while HelpLink gets
    // mailto:. Both command lines quote the uninstaller path, which contains spaces here, and the
    // quiet one adds /S. InstallSource is expected as D:.
    const std::pair<const char*, const char*> expected[] = {
        /* 1 */ {"DisplayName", "Koralink 5.0 (удаление/восстановление)"},
        /* 2 */ {"UninstallString", "\"C:\\Program Files\\Mirel\\Koralink Fax\\kluninst.exe\""},
        /* 3 */ {"DisplayIcon", "C:\\Program Files\\Mirel\\Koralink Fax\\koralink.exe,0"},
        /* 4 */ {"URLInfoAbout", "www.mirel.example"},
        /* 5 */ {"DisplayVersion", "5.0"},
        /* 6 */ {"Publisher", "Mirel Association"},
        /* 7 */ {"HelpLink", "mailto:help@mirel.example"},
        /* 8 */ {"InstallSource", "D:"},
        /* 9 */ {"QuietUninstallString", "\"C:\\Program Files\\Mirel\\Koralink Fax\\kluninst.exe\" /S"},
    };
    for (std::size_t row = 0; row < std::size(expected); ++row)
        EXPECT_EQ(Value("5.0", expected[row].first), expected[row].second) << "row " << row + 1;
    const std::string key = std::string(kUninstall) + "Koralink 5.0";
    // NoModify is 1 and NoRepair is 0, which agrees with the remove/repair wording in DisplayName.
    EXPECT_EQ(machine.registry.ReadDword(RegRoot::LocalMachine, key, "NoModify"), 1u);
    EXPECT_EQ(machine.registry.ReadDword(RegRoot::LocalMachine, key, "NoRepair"), 0u) << "the uninstaller repairs";
}

TEST_F(UninstallEntryTest, SizeInWholeKilobytesAndTheDayOfTheInstallation) {
    // The size is 3 MiB plus one byte. EstimatedSize is in whole kilobytes rounded up: 3072 plus
    // the partial one gives 3073.
    registration::AddInstallFacts(machine.registry, "Koralink 5.0", 3 * 1024 * 1024 + 1, {2026, 3, 7, 9, 30, 15});
    const std::string key = std::string(kUninstall) + "Koralink 5.0";
    EXPECT_EQ(machine.registry.ReadDword(RegRoot::LocalMachine, key, "EstimatedSize"), 3u * 1024 + 1);
    // InstallDate is YYYYMMDD of the given time, and the time of day is dropped.
    EXPECT_EQ(Value("5.0", "InstallDate"), "20260307");
}

TEST_F(UninstallEntryTest, AnAddressThatHasItsSchemeKeepsItAndGetsNoSecond) {
    config.HomePage = "https://www.mirel.example";
    // The scheme match ignores letter case: MailTo: is kept as written and gets no second prefix.
    config.MailTo = "MailTo:help@mirel.example";
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);

    EXPECT_EQ(Value("5.0", "URLInfoAbout"), "https://www.mirel.example");
    EXPECT_EQ(Value("5.0", "HelpLink"), "MailTo:help@mirel.example");
}

TEST_F(UninstallEntryTest, EachVersionHasItsOwnEntryAndTheSameVersionIsRewritten) {
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);
    env.InstallDir = "D:\\Fax";
    // The same version again rewrites the 5.0 entry with the new directory.
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);
    config.VersionNumber = "5.1";
    // A new version makes a second entry and leaves the 5.0 entry in place.
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);

    EXPECT_EQ(Value("5.0", "UninstallString"), "\"D:\\Fax\\kluninst.exe\"");
    EXPECT_EQ(Value("5.0", "DisplayVersion"), "5.0");
    EXPECT_EQ(Value("5.1", "DisplayName"), "Koralink 5.1 (удаление/восстановление)");
    EXPECT_EQ(Value("5.1", "DisplayVersion"), "5.1");
}

TEST_F(UninstallEntryTest, AnotherLanguageChangesOnlyTheBracketedPartOfTheName) {
    // Only the cDelRepFiles text of the SETUP section is translated; the product name and version
    // stay as they are.
    machine.AddProfile("D:\\English.lng", "[SETUP]\r\ncDelRepFiles=remove/repair\r\n");
    language.Select(1, "English", "D:");
    registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir);

    EXPECT_EQ(Value("5.0", "DisplayName"), "Koralink 5.0 (remove/repair)");
}

TEST_F(UninstallEntryTest, ADeniedRegistryIsAnErrorForTheSequence) {
    machine.registry.Deny(RegRoot::LocalMachine);
    EXPECT_THROW(registration::AddUninstallInfo(machine.registry, config, language, env.InstallDir),
                 platform::SystemError);
    // The error is left to the caller, so no dialog is shown, unlike the product registry step.
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

}  // namespace
}  // namespace kl::test
