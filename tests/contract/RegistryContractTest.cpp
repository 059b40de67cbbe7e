/*
 * Registry tests written against the World interface, so the in-memory registry and the real one
 * are held to the same behaviour. Each test works below the world's fresh key, which SetUp reads
 * once, and Sub joins a name under it. The tests cover names matched in any case, parent keys
 * created by writes, the empty name as the default value, strings and DWORDs as separate types,
 * raw read and write-back, and deleting values, whole trees and empty keys. Anything missing gives
 * false or no value.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ContractTest.h"

namespace kl::contract {
namespace {

using platform::RegRoot;
constexpr RegRoot kUser = RegRoot::CurrentUser;

class RegistryContract : public ContractTest {
protected:
    void SetUp() override {
        ContractTest::SetUp();
        // The base SetUp runs first, then the world's key is taken once for the whole test.
        key_ = TheWorld().RegistryKey();
    }
    platform::Registry& Reg() { return TheWorld().Registry(); }
    // Example: key_ "K" and name "App\\Below" give "K\\App\\Below".
    std::string Sub(std::string_view name) const { return key_ + "\\" + std::string(name); }

    std::string key_;
};

TEST_P(RegistryContract, AWrittenValueReadsBackUnderNamesInAnyCase) {
    Reg().WriteString(kUser, Sub("App"), "Path", "C:\\Program Files\\Mirel\\Koralink");
    Reg().WriteString(kUser, Sub("App"), "Title", "Коралинк");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("App"), "Path"), "C:\\Program Files\\Mirel\\Koralink");
    // Key and value names that differ only in case still find the same value.
    EXPECT_EQ(Reg().ReadString(kUser, Sub("APP"), "path"), "C:\\Program Files\\Mirel\\Koralink");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("app"), "TITLE"), "Коралинк");
}

TEST_P(RegistryContract, SubKeysAreNamedAsWrittenOneLevelDown) {
    Reg().WriteString(kUser, Sub("Uninstall\\Koralink 5.0"), "DisplayName", "Koralink");
    // This write creates Viewer as a parent key. Only that one level must be listed, not Deeper.
    Reg().WriteString(kUser, Sub("Uninstall\\Viewer\\Deeper"), "x", "y");
    std::vector<std::string> names = Reg().SubKeyNames(kUser, Sub("Uninstall"));
    // Sorted, because the listing order is not part of the contract.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Koralink 5.0", "Viewer"}));
    EXPECT_TRUE(Reg().SubKeyNames(kUser, Sub("Uninstall\\Koralink 5.0")).empty());
    // A missing key lists nothing rather than failing.
    EXPECT_TRUE(Reg().SubKeyNames(kUser, Sub("Absent")).empty());
}

TEST_P(RegistryContract, ValuesAreNamedAsWrittenTheDefaultOneEmpty) {
    Reg().WriteString(kUser, Sub("App"), "Path", "x");
    Reg().WriteDword(kUser, Sub("App"), "Count", 2);
    // The empty name writes the default value, which ValueNames must list as an empty string.
    Reg().WriteString(kUser, Sub("App"), "", "default");
    Reg().WriteString(kUser, Sub("App\\Below"), "Deeper", "y");
    std::vector<std::string> names = Reg().ValueNames(kUser, Sub("App"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "Count", "Path"}));
    // After its only value is deleted, Below still exists but lists no names.
    Reg().DeleteValue(kUser, Sub("App\\Below"), "Deeper");
    EXPECT_TRUE(Reg().ValueNames(kUser, Sub("App\\Below")).empty());
    EXPECT_TRUE(Reg().ValueNames(kUser, Sub("Absent")).empty());
}

TEST_P(RegistryContract, WritingCreatesTheParentsAndReplacesAnOldValue) {
    // The world's key starts absent. The write below must create it and every key in between.
    ASSERT_FALSE(Reg().KeyExists(kUser, key_));
    Reg().WriteString(kUser, Sub("One\\Two\\Three"), "Value", "old");
    Reg().WriteString(kUser, Sub("One\\Two\\Three"), "Value", "new");
    EXPECT_TRUE(Reg().KeyExists(kUser, key_));
    EXPECT_TRUE(Reg().KeyExists(kUser, Sub("One")));
    EXPECT_TRUE(Reg().KeyExists(kUser, Sub("one\\TWO")));
    EXPECT_EQ(Reg().ReadString(kUser, Sub("One\\Two\\Three"), "Value"), "new");
}

TEST_P(RegistryContract, MissingKeysAndValuesReadAsNoValue) {
    Reg().WriteString(kUser, Sub("App"), "Path", "x");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("App"), "Other"), std::nullopt);
    EXPECT_EQ(Reg().ReadString(kUser, Sub("Absent"), "Path"), std::nullopt);
    EXPECT_FALSE(Reg().KeyExists(kUser, Sub("Absent")));
}

TEST_P(RegistryContract, TheEmptyNameIsTheDefaultValue) {
    Reg().WriteString(kUser, Sub("Plain"), "Name", "x");
    // A key that has other values still has no default value until one is written.
    EXPECT_EQ(Reg().ReadString(kUser, Sub("Plain"), ""), std::nullopt) << "a default value nobody set";
    Reg().WriteString(kUser, Sub("WithDefault"), "", "the default");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("WithDefault"), ""), "the default");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("WithDefault"), "Name"), std::nullopt);
}

TEST_P(RegistryContract, AnEmptyValueIsAValue) {
    Reg().WriteString(kUser, Sub("App"), "Empty", "");
    EXPECT_EQ(Reg().ReadString(kUser, Sub("App"), "Empty"), "");
}

TEST_P(RegistryContract, DeleteValueRemovesOneValueAndTellsWhetherItWasThere) {
    Reg().WriteString(kUser, Sub("App"), "Path", "x");
    Reg().WriteString(kUser, Sub("App"), "Keep", "y");
    // The name is matched in any case, and true means a value was actually removed.
    EXPECT_TRUE(Reg().DeleteValue(kUser, Sub("App"), "PATH"));
    EXPECT_EQ(Reg().ReadString(kUser, Sub("App"), "Path"), std::nullopt);
    EXPECT_EQ(Reg().ReadString(kUser, Sub("App"), "Keep"), "y");
    EXPECT_TRUE(Reg().KeyExists(kUser, Sub("App")));
    EXPECT_FALSE(Reg().DeleteValue(kUser, Sub("App"), "Path")) << "deleted twice";
    EXPECT_FALSE(Reg().DeleteValue(kUser, Sub("Absent"), "Path")) << "missing key";
}

TEST_P(RegistryContract, DeleteKeyTreeRemovesTheKeyAndEverythingBelowIt) {
    Reg().WriteString(kUser, Sub("Tree\\A\\Deep"), "v", "1");
    Reg().WriteString(kUser, Sub("Tree\\B"), "v", "2");
    Reg().WriteString(kUser, Sub("Tree"), "v", "3");
    // Treehouse starts with the same letters as Tree, so the delete must match whole key names and
    // not a prefix.
    Reg().WriteString(kUser, Sub("Treehouse"), "v", "4");
    EXPECT_TRUE(Reg().DeleteKeyTree(kUser, Sub("TREE")));
    EXPECT_FALSE(Reg().KeyExists(kUser, Sub("Tree")));
    EXPECT_FALSE(Reg().KeyExists(kUser, Sub("Tree\\A\\Deep")));
    EXPECT_EQ(Reg().ReadString(kUser, Sub("Tree\\B"), "v"), std::nullopt);
    EXPECT_EQ(Reg().ReadString(kUser, Sub("Treehouse"), "v"), "4") << "a sibling whose name starts alike";
    EXPECT_FALSE(Reg().DeleteKeyTree(kUser, Sub("Tree"))) << "deleted twice";
}

TEST_P(RegistryContract, DwordValuesReadBackAndAreNotStrings) {
    // A value name may contain backslashes; they are part of the name, not a key path.
    Reg().WriteDword(kUser, Sub("Shared"), "C:\\WINDOWS\\system32\\klfax.dll", 3);
    EXPECT_EQ(Reg().ReadDword(kUser, Sub("Shared"), "c:\\windows\\SYSTEM32\\klfax.dll"), 3u);
    // A DWORD does not read back as a string. Below, a string does not read back as a DWORD even
    // when it holds digits.
    EXPECT_EQ(Reg().ReadString(kUser, Sub("Shared"), "C:\\WINDOWS\\system32\\klfax.dll"), std::nullopt);
    Reg().WriteString(kUser, Sub("Shared"), "Text", "3");
    EXPECT_EQ(Reg().ReadDword(kUser, Sub("Shared"), "Text"), std::nullopt);
    EXPECT_EQ(Reg().ReadDword(kUser, Sub("Shared"), "Absent"), std::nullopt);
    // A value near the top of the unsigned 32-bit range must read back unchanged.
    Reg().WriteDword(kUser, Sub("Shared"), "Big", 0xFFFFFFFEu);
    EXPECT_EQ(Reg().ReadDword(kUser, Sub("Shared"), "Big"), 0xFFFFFFFEu);
}

// What ReadValue gives, WriteValue puts back exactly: the way a value that
// was replaced is restored, whatever its type.
TEST_P(RegistryContract, AValueReadRawWritesBackAsItWas) {
    Reg().WriteString(kUser, Sub("From"), "Text", "Коралинк 5.0");
    Reg().WriteDword(kUser, Sub("From"), "Count", 7);
    for (const char* name : {"Text", "Count"}) {
        // ReadValue keeps the type with the data, so the copy under To must compare equal for both
        // the string and the DWORD.
        const std::optional<platform::RegValue> value = Reg().ReadValue(kUser, Sub("From"), name);
        ASSERT_TRUE(value.has_value()) << name;
        Reg().WriteValue(kUser, Sub("To"), name, *value);
        EXPECT_EQ(Reg().ReadValue(kUser, Sub("To"), name), value) << name;
    }
    EXPECT_EQ(Reg().ReadString(kUser, Sub("To"), "Text"), "Коралинк 5.0");
    EXPECT_EQ(Reg().ReadDword(kUser, Sub("To"), "Count"), 7u);
    EXPECT_EQ(Reg().ReadValue(kUser, Sub("To"), "Absent"), std::nullopt);
}

TEST_P(RegistryContract, OnlyAnEmptyKeyIsDeletedAsEmpty) {
    Reg().WriteString(kUser, Sub("Parent\\Child"), "Value", "x");
    // DeleteEmptyKey refuses a key that has a sub-key, a key that has a value, and a missing key,
    // so a tree is emptied from the bottom up as below.
    EXPECT_FALSE(Reg().DeleteEmptyKey(kUser, Sub("Parent"))) << "it has a sub-key";
    EXPECT_FALSE(Reg().DeleteEmptyKey(kUser, Sub("Parent\\Child"))) << "it has a value";
    EXPECT_FALSE(Reg().DeleteEmptyKey(kUser, Sub("Absent")));
    ASSERT_TRUE(Reg().DeleteValue(kUser, Sub("Parent\\Child"), "Value"));
    EXPECT_TRUE(Reg().DeleteEmptyKey(kUser, Sub("Parent\\Child")));
    EXPECT_FALSE(Reg().KeyExists(kUser, Sub("Parent\\Child")));
    EXPECT_TRUE(Reg().DeleteEmptyKey(kUser, Sub("Parent")));
    EXPECT_FALSE(Reg().KeyExists(kUser, Sub("Parent")));
}

KL_CONTRACT_ON_EVERY_MACHINE(RegistryContract);

}  // namespace
}  // namespace kl::contract
