/*
 * Tests registration::WriteAppPaths against the install fixture's in-memory registry. The install
 * folder is written under the App Paths key of the executable, in a value named after the product.
 * When a product title is given, a Flags value is written under two versioned word-processor keys
 * named after the title. A denied root makes the call throw SystemError and show nothing.
 */
#include "../install/InstallFixture.h"
#include "registration/AppPaths.h"

namespace kl::test {
namespace {

using platform::RegRoot;

class AppPathsTest : public InstallFixture {
protected:
    // Reads straight from the local-machine root of the underlying machine.
    std::optional<std::string> Value(std::string_view key, std::string_view name) const {
        return machine.registry.Get(RegRoot::LocalMachine, key, name);
    }
};

constexpr const char* kAppPath = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe";

TEST_F(AppPathsTest, TheApplicationPathIsNamedAfterTheProductAndBothWordKeysGetTheirFlags) {
    config.ProductName = "Koralink 5";
    env.productTitle = "Koralink Fax";
    registration::WriteAppPaths(machine.registry, config.ProductName, env.InstallDir, env.productTitle);

    EXPECT_EQ(Value(kAppPath, "Koralink 5"), env.InstallDir);
    // Only the product-named value is written: neither a default value nor a Path value.
    EXPECT_EQ(Value(kAppPath, ""), std::nullopt);
    EXPECT_EQ(Value(kAppPath, "Path"), std::nullopt);
    EXPECT_EQ(Value("Software\\Microsoft\\Office\\8.0\\Word\\Koralink Fax", "Flags"), "8192");
    EXPECT_EQ(Value("Software\\Microsoft\\Office\\9.0\\Word\\Koralink Fax", "Flags"), "8192");
}

TEST_F(AppPathsTest, WithoutAProductTitleTheWordProcessorsOwnKeysAreLeftAlone) {
    env.productTitle = "";
    registration::WriteAppPaths(machine.registry, config.ProductName, env.InstallDir, env.productTitle);

    // The fixture's product name names the value here.
    EXPECT_EQ(Value(kAppPath, "Koralink"), env.InstallDir);
    EXPECT_EQ(Value("Software\\Microsoft\\Office\\8.0\\Word", "Flags"), std::nullopt);
    EXPECT_EQ(Value("Software\\Microsoft\\Office\\9.0\\Word", "Flags"), std::nullopt);
    // With an empty title, not even the common parent key is created.
    EXPECT_FALSE(machine.registry.KeyExists(RegRoot::LocalMachine, "Software\\Microsoft\\Office"));
}

TEST_F(AppPathsTest, ADeniedRegistryIsAnErrorForTheSequence) {
    machine.registry.Deny(RegRoot::LocalMachine);
    EXPECT_THROW(registration::WriteAppPaths(machine.registry, config.ProductName, env.InstallDir, env.productTitle),
                 platform::SystemError);
    // The error is left for the caller to report; no dialog is shown here.
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

}  // namespace
}  // namespace kl::test
