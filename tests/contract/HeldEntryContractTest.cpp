// Files and folders held open for their removal, and files created only
// where nothing is yet: what the uninstaller relies on so that no path it
// removes can be redirected.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "ContractTest.h"

namespace kl::contract {
namespace {

namespace attr = platform::attr;

class HeldEntryContract : public ContractTest {
protected:
    platform::FileSystem& Files() { return TheWorld().Files(); }
    std::string Path(std::string_view name) { return TheWorld().PathOf(name); }
};

// The held folder lists only its own entries, not those of its subfolders. OpenChild matches names
// without regard to case, and a missing child or a child asked of a file gives null instead of
// throwing.
TEST_P(HeldEntryContract, AFolderIsListedAndEmptiedThroughItsHandles) {
    TheWorld().PutFile("Data\\Log\\2026.klg", "log book");
    TheWorld().PutFile("Data\\Book.klp", "phone book");
    const auto data = Files().OpenForRemoval(Path("Data"));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Facts().attributes & attr::Directory);
    std::vector<std::string> names = data->Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Book.klp", "Log"}));

    auto log = data->OpenChild("LOG");
    ASSERT_NE(log, nullptr) << "names match without regard to case";
    auto book = log->OpenChild("2026.klg");
    ASSERT_NE(book, nullptr);
    const platform::EntryFacts facts = book->Facts();
    EXPECT_EQ(facts.size, 8u);
    EXPECT_EQ(facts.links, 1u);
    EXPECT_FALSE(facts.attributes & attr::Directory);
    EXPECT_EQ(log->OpenChild("absent.klg"), nullptr);
    EXPECT_EQ(book->OpenChild("x"), nullptr) << "a file has no entries";

    // The failing Remove is on a folder that still holds a file.
    EXPECT_FALSE(log->Remove()) << "a folder that is not empty stays";
    // log is opened afresh from data after the failed Remove, and this new handle is the one whose
    // later Remove succeeds.
    log = data->OpenChild("Log");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(book->Remove());
    // book is released after its Remove and before the file's absence is checked and its folder
    // removed.
    book.reset();
    EXPECT_FALSE(Files().FileExists(Path("Data\\Log\\2026.klg")));
    EXPECT_TRUE(log->Remove());
    EXPECT_FALSE(Files().DirectoryExists(Path("Data\\Log")));
    EXPECT_EQ(Files().OpenForRemoval(Path("Absent")), nullptr);
}

TEST_P(HeldEntryContract, AReadOnlyFileGoesOnlyOnceItsFlagIsCleared) {
    TheWorld().PutFile("cover.klc", "cover");
    TheWorld().SetAttributes("cover.klc", attr::ReadOnly);
    auto held = Files().OpenForRemoval(Path("cover.klc"));
    ASSERT_NE(held, nullptr);
    const platform::EntryFacts facts = held->Facts();
    EXPECT_TRUE(facts.attributes & attr::ReadOnly);
    EXPECT_NE(facts.id, 0u);
    // Remove refuses a read-only file; reopening it then yields the same id, so the entry is not a
    // new one.
    EXPECT_FALSE(held->Remove());
    EXPECT_TRUE(Files().FileExists(Path("cover.klc")));

    held = Files().OpenForRemoval(Path("cover.klc"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Facts().id, facts.id) << "the same file, opened again";
    // Only the read-only bit is cleared and the other attribute bits are kept; the change goes
    // through the held handle, which can then remove the file.
    ASSERT_TRUE(held->SetAttributes(facts.attributes & ~attr::ReadOnly));
    EXPECT_FALSE(held->Facts().attributes & attr::ReadOnly);
    EXPECT_TRUE(held->Remove());
    EXPECT_FALSE(Files().FileExists(Path("cover.klc")));
}

TEST_P(HeldEntryContract, AHeldFileCannotBeRenamedOrRemovedByOthers) {
    TheWorld().PutFile("koralink.exe", "program");
    auto held = Files().OpenForRemoval(Path("koralink.exe"));
    ASSERT_NE(held, nullptr);
    // While the handle is held, both a move and a removal by path fail; once held is reset, the
    // move succeeds.
    EXPECT_FALSE(Files().MoveTo(Path("koralink.exe"), Path("other.exe")));
    EXPECT_FALSE(Files().RemoveFile(Path("koralink.exe")));
    held.reset();
    EXPECT_TRUE(Files().MoveTo(Path("koralink.exe"), Path("other.exe")));
}

TEST_P(HeldEntryContract, ANewFileIsMadeOnlyWhereNothingIs) {
    TheWorld().PutFile("install.log", "the old log");
    TheWorld().PutFolder("Folder");
    // CreateNewFile throws when anything already sits at the path, whether a file or a folder.
    EXPECT_THROW(Files().CreateNewFile(Path("install.log")), platform::SystemError);
    EXPECT_THROW(Files().CreateNewFile(Path("Folder")), platform::SystemError);
    const std::string text = "the new log";
    // The output is a temporary that is written and then destroyed at the end of this statement,
    // before OpenForRemoval reads the size.
    Files().CreateNewFile(Path("install.log.new"))->Write(std::as_bytes(std::span(text)));
    const auto held = Files().OpenForRemoval(Path("install.log.new"));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Facts().size, text.size());
    const auto old = Files().OpenForRemoval(Path("install.log"));
    ASSERT_NE(old, nullptr);
    // The new file has its own id, different from that of the log already there.
    EXPECT_NE(held->Facts().id, old->Facts().id);
}

KL_CONTRACT_ON_EVERY_MACHINE(HeldEntryContract);

}  // namespace
}  // namespace kl::contract
