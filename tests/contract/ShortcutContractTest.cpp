/*
 * Checks that shortcuts are written and read in each world. Each link must read back with the same
 * target, arguments, working folder and description, and writing to the same path replaces the old
 * link. A missing file, a file that is not a link, or a missing folder gives no link.
 */
#include <string>

#include "ContractTest.h"

namespace kl::contract {
namespace {

using platform::ShortcutTarget;

// Joins the four fields into one string, so a mismatch shows every field at once. The link path is
// left out because the caller names it.
std::string Shown(const ShortcutTarget& link) {
    return "target \"" + link.target + "\", arguments \"" + link.arguments + "\", folder \"" + link.workingDir +
           "\", description \"" + link.description + "\"";
}

class ShortcutContract : public ContractTest {
protected:
    platform::Shell& Shell() { return TheWorld().Shell(); }
};

TEST_P(ShortcutContract, ALinkReadsBackAsItWasWritten) {
    // The cases range from an almost empty link to quoted arguments and Cyrillic names in both the
    // path and the fields. The Cyrillic folder is made first, since no link is written into a
    // missing folder.
    TheWorld().PutFolder("Программы Коралинк");
    const ShortcutTarget cases[] = {
        {TheWorld().PathOf("Fax.lnk"), "C:\\KLFAX\\klfax.exe", "", "", ""},
        {TheWorld().PathOf("Viewer.lnk"), "C:\\KLFAX\\klview.exe", "/open \"C:\\In box\\1.fax\" /q", "C:\\KLFAX",
         "Opens received faxes"},
        {TheWorld().PathOf("Программы Коралинк\\Факс для сети.lnk"), "C:\\Program Files\\Фирма\\Факс\\klfax.exe",
         "/мастер", "C:\\Program Files\\Фирма\\Факс", "Отправка и приём факсов"},
    };
    // All the links are written before any is read, so a later write must not disturb an earlier
    // link.
    for (const ShortcutTarget& link : cases) {
        ASSERT_TRUE(Shell().CreateShortcut(link)) << link.linkPath;
        EXPECT_TRUE(TheWorld().Files().FileExists(link.linkPath)) << link.linkPath;
    }
    for (const ShortcutTarget& link : cases) {
        const auto read = Shell().ReadShortcut(link.linkPath);
        ASSERT_TRUE(read.has_value()) << link.linkPath;
        EXPECT_EQ(Shown(*read), Shown(link)) << link.linkPath;
    }
}

TEST_P(ShortcutContract, ALinkWrittenAgainReplacesTheOldOne) {
    const std::string path = TheWorld().PathOf("Fax.lnk");
    ASSERT_TRUE(Shell().CreateShortcut({path, "C:\\OLD\\oldfax.exe", "/old", "C:\\OLD", "Old fax"}));
    const ShortcutTarget newer{path, "C:\\KLFAX\\klfax.exe", "", "C:\\KLFAX", "Koralink fax"};
    ASSERT_TRUE(Shell().CreateShortcut(newer));
    const auto read = Shell().ReadShortcut(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(Shown(*read), Shown(newer));
}

TEST_P(ShortcutContract, NothingReadsBackFromAMissingFileOrAFileThatIsNoLink) {
    EXPECT_FALSE(Shell().ReadShortcut(TheWorld().PathOf("absent.lnk")).has_value());
    // A plain-text file with the .lnk extension must not read back as a link.
    TheWorld().PutFile("plain.lnk", "this is no shell link");
    EXPECT_FALSE(Shell().ReadShortcut(TheWorld().PathOf("plain.lnk")).has_value());
}

TEST_P(ShortcutContract, NoLinkIsWrittenIntoAMissingFolder) {
    const std::string path = TheWorld().PathOf("no folder\\Fax.lnk");
    EXPECT_FALSE(Shell().CreateShortcut({path, "C:\\KLFAX\\klfax.exe", "", "", ""}));
    // A failed creation must also leave no file behind.
    EXPECT_FALSE(TheWorld().Files().FileExists(path));
}

KL_CONTRACT_ON_EVERY_MACHINE(ShortcutContract);

}  // namespace
}  // namespace kl::contract
