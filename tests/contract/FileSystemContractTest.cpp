/*
 * Pins down what the platform file system must do: wildcard search that ignores case, copying with
 * and without progress, removal, moves, restart arrangements, short paths, 8-bit conversion and
 * attribute changes. Each test prepares files through the world's PutFile, PutFolder and
 * SetAttributes and names them through PathOf, which Path wraps. It then checks results only
 * through the FileSystem interface, so a machine passes by its behaviour alone. Names and Contents
 * turn search results and file bytes into plain values that a failed EXPECT_EQ prints readably.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ContractTest.h"

namespace kl::contract {
namespace {

namespace attr = platform::attr;

// Names found by a mask, sorted (the system returns them in its own order),
// each marked "/" when it is a folder.
std::vector<std::string> Names(const std::vector<platform::FoundEntry>& found) {
    std::vector<std::string> names;
    // The slash comes from the Directory bit alone, so an entry Data with that bit becomes "Data/"
    // and a file named Folder.lng could never pass for the folder of that name.
    for (const auto& e : found) names.push_back(e.name + ((e.attributes & attr::Directory) ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// Sizes the buffer from Size() and loops because Read may return fewer bytes than asked. A zero
// return ends the loop early, and the resize then drops the unfilled tail. Any exception OpenRead
// throws for a missing or refused file reaches the calling test.
std::string Contents(platform::FileSystem& files, const std::string& path) {
    const auto input = files.OpenRead(path);
    std::string bytes(static_cast<std::size_t>(input->Size()), '\0');
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t got = input->Read(std::as_writable_bytes(std::span(bytes.data() + at, bytes.size() - at)));
        if (got == 0) break;
        at += got;
    }
    bytes.resize(at);
    return bytes;
}

class FileSystemContract : public ContractTest {
protected:
    platform::FileSystem& Files() { return TheWorld().Files(); }
    std::string Path(std::string_view name) { return TheWorld().PathOf(name); }
};

// One row of the mask table: the mask is appended to the Medium folder's path, and expected is the
// sorted, slash-marked list that Names must make of the result.
struct FindCase {
    const char* mask;
    std::vector<std::string> expected;
};

TEST_P(FileSystemContract, FindMatchesMasksWithoutRegardToCase) {
    TheWorld().PutFile("Medium\\English.lng", "e");
    TheWorld().PutFile("Medium\\GERMAN.LNG", "gg");
    TheWorld().PutFile("Medium\\Eng.old.lng", "o");
    TheWorld().PutFile("Medium\\setup.ini", "s");
    TheWorld().PutFile("Medium\\notes.lng.txt", "n");
    TheWorld().PutFolder("Medium\\Data");
    TheWorld().PutFolder("Medium\\Folder.lng");
    TheWorld().PutFile("Medium\\Data\\inner.lng", "i");
    // Rows 0 and 1 show that case is ignored, that a folder matching the mask is returned and that
    // only the last extension counts (Eng.old.lng matches, notes.lng.txt does not). Data\inner.lng
    // never appears, so Find does not descend. Row 2 includes the dot entries, row 4's five
    // question marks match exactly the five letters of setup, and row 6 shows that a mask without
    // wildcards finds Data under its stored case.
    const FindCase cases[] = {
        /* 0 */ {"*.lng", {"Eng.old.lng", "English.lng", "Folder.lng/", "GERMAN.LNG"}},
        /* 1 */ {"*.LNG", {"Eng.old.lng", "English.lng", "Folder.lng/", "GERMAN.LNG"}},
        /* 2 */
        {"*",
         {"../", "./", "Data/", "Eng.old.lng", "English.lng", "Folder.lng/", "GERMAN.LNG", "notes.lng.txt",
          "setup.ini"}},
        /* 3 */ {"setup.*", {"setup.ini"}},
        /* 4 */ {"?????.ini", {"setup.ini"}},
        /* 5 */ {"*.exe", {}},
        /* 6 */ {"data", {"Data/"}},
    };
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        // The mask carries the full folder path, so Find searches Medium itself; the row number
        // and mask in the message identify a failing row.
        const std::string mask = Path("Medium\\") + cases[row].mask;
        EXPECT_EQ(Names(Files().Find(mask)), cases[row].expected) << "row " << row << ": " << mask;
    }
}

TEST_P(FileSystemContract, FindReportsSizesAndTheFolderAttribute) {
    TheWorld().PutFile("Medium\\three.txt", "abc");
    TheWorld().PutFolder("Medium\\Sub");
    for (const auto& entry : Files().Find(Path("Medium\\*"))) {
        if (entry.name == "three.txt") {
            EXPECT_EQ(entry.size, 3u);
            EXPECT_FALSE(entry.attributes & attr::Directory);
        } else {
            EXPECT_TRUE(entry.attributes & attr::Directory) << entry.name;
        }
    }
}

TEST_P(FileSystemContract, FindInAMissingFolderFindsNothing) {
    // A missing folder gives an empty result rather than an exception, both for a bare star and
    // for a mask with an extension.
    EXPECT_TRUE(Files().Find(Path("Absent\\*")).empty());
    EXPECT_TRUE(Files().Find(Path("Absent\\*.lng")).empty());
}

TEST_P(FileSystemContract, CopyReplacesAnExistingFileUnlessToldNotTo) {
    TheWorld().PutFile("new.dat", "new contents");
    TheWorld().PutFile("old.dat", "old");
    // With the third argument true an existing target makes the copy fail and stay as it was; with
    // false it is replaced, and the source keeps its bytes.
    EXPECT_FALSE(Files().CopyFileTo(Path("new.dat"), Path("old.dat"), true));
    EXPECT_EQ(Contents(Files(), Path("old.dat")), "old");
    EXPECT_TRUE(Files().CopyFileTo(Path("new.dat"), Path("old.dat"), false));
    EXPECT_EQ(Contents(Files(), Path("old.dat")), "new contents");
    EXPECT_EQ(Contents(Files(), Path("new.dat")), "new contents");
}

TEST_P(FileSystemContract, CopyOverAReadOnlyOrHiddenFileIsRefused) {
    TheWorld().PutFile("new.dat", "new contents");
    // Each attribute set goes on its own fresh target, so a refusal in one row cannot come from an
    // earlier row's file.
    const std::uint32_t refusing[] = {attr::ReadOnly, attr::Hidden, attr::ReadOnly | attr::Hidden};
    for (std::size_t row = 0; row < std::size(refusing); ++row) {
        const std::string name = "locked" + std::to_string(row) + ".dat";
        TheWorld().PutFile(name, "old");
        TheWorld().SetAttributes(name, refusing[row]);
        EXPECT_FALSE(Files().CopyFileTo(Path("new.dat"), Path(name), false)) << "row " << row;
        EXPECT_EQ(Contents(Files(), Path(name)), "old") << "row " << row;
    }
}

TEST_P(FileSystemContract, CopyFailsWithoutSourceOrTargetFolder) {
    TheWorld().PutFile("new.dat", "x");
    // The failed copy must leave no empty copy.dat behind, and a missing target folder is not
    // created to make room for the copy.
    EXPECT_FALSE(Files().CopyFileTo(Path("absent.dat"), Path("copy.dat"), false));
    EXPECT_FALSE(Files().FileExists(Path("copy.dat")));
    EXPECT_FALSE(Files().CopyFileTo(Path("new.dat"), Path("No folder\\copy.dat"), false));
}

// The pieces told are the bytes read, in order: a reader of the copy (the
// manifest's hash) needs them all, once each.
TEST_P(FileSystemContract, CopyWithProgressTellsHowFarItGotEachPieceAndTheSize) {
    // 200 KiB plus three bytes, a size that is not a round figure, so the last short piece must
    // still be told; the concatenation check shows nothing was padded or dropped.
    const std::string large(200 * 1024 + 3, 'q');
    TheWorld().PutFile("large.dat", large);
    TheWorld().PutFile("old.dat", "old");
    TheWorld().PutFile("locked.dat", "old");
    TheWorld().SetAttributes("locked.dat", attr::ReadOnly);
    std::vector<std::uint64_t> told;
    std::string read;
    // Records every running total and appends every piece, so after a copy told must rise to the
    // full size and read must equal the file.
    const auto progress = [&](std::uint64_t copied, std::span<const std::byte> piece) {
        told.push_back(copied);
        read.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    };

    // An existing target with fail-if-exists set returns nullopt before any progress is told, so
    // told stays empty.
    EXPECT_EQ(Files().CopyFileWithProgress(Path("large.dat"), Path("old.dat"), true, progress), std::nullopt);
    EXPECT_EQ(Contents(Files(), Path("old.dat")), "old");
    EXPECT_TRUE(told.empty());
    const std::optional<platform::EntryFacts> copied =
        Files().CopyFileWithProgress(Path("large.dat"), Path("old.dat"), false, progress);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->size, large.size());
    EXPECT_EQ(Contents(Files(), Path("old.dat")), large);
    ASSERT_FALSE(told.empty());
    // is_sorted lets equal neighbours pass, so a repeated total is allowed; a non-empty piece told
    // twice is still caught by the read == large check below.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), large.size());
    EXPECT_TRUE(read == large) << "the pieces told are not the file's bytes";

    // Cleared so the failing copies below must add nothing of their own: a read-only target and a
    // missing source both return nullopt, and no new.dat appears.
    told.clear();
    read.clear();
    EXPECT_EQ(Files().CopyFileWithProgress(Path("large.dat"), Path("locked.dat"), false, progress), std::nullopt);
    EXPECT_EQ(Contents(Files(), Path("locked.dat")), "old");
    EXPECT_EQ(Files().CopyFileWithProgress(Path("absent.dat"), Path("new.dat"), false, progress), std::nullopt);
    EXPECT_FALSE(Files().FileExists(Path("new.dat")));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(read.empty());
}

// Undo removes a file it created only while a held entry of it tells the
// facts the copy told: the two must agree, for a new file and a replaced one.
TEST_P(FileSystemContract, TheCopyTellsTheFactsAHeldEntryOfItTells) {
    TheWorld().PutFile("source.dat", std::string(70000, 's'));
    TheWorld().PutFile("old.dat", "old");
    // new.dat does not exist before its copy and old.dat does, so both a created and a replaced
    // target are compared; SCOPED_TRACE puts the name into any failure.
    for (const char* name : {"new.dat", "old.dat"}) {
        SCOPED_TRACE(name);
        const std::optional<platform::EntryFacts> copied =
            Files().CopyFileWithProgress(Path("source.dat"), Path(name), false, nullptr);
        ASSERT_TRUE(copied);
        const auto held = Files().OpenForRemoval(Path(name));
        ASSERT_NE(held, nullptr);
        const platform::EntryFacts facts = held->Facts();
        EXPECT_EQ(copied->id, facts.id);
        // Agreement alone would pass if both sides reported zero, so the id must also be non-zero.
        EXPECT_NE(copied->id, 0u);
        EXPECT_EQ(copied->size, 70000u);
        EXPECT_EQ(copied->size, facts.size);
        EXPECT_EQ(copied->lastWrite, facts.lastWrite);
        EXPECT_EQ(copied->attributes, facts.attributes);
        EXPECT_EQ(copied->links, facts.links);
    }
}

TEST_P(FileSystemContract, RemoveFileRefusesAReadOnlyFileAndAMissingOne) {
    TheWorld().PutFile("plain.dat", "x");
    TheWorld().PutFile("locked.dat", "x");
    TheWorld().SetAttributes("locked.dat", attr::ReadOnly);
    // The path is matched without regard to case: PLAIN.dat removes plain.dat. A second removal of
    // the file that is gone must fail rather than report success.
    EXPECT_TRUE(Files().RemoveFile(Path("PLAIN.dat")));
    EXPECT_FALSE(Files().FileExists(Path("plain.dat")));
    EXPECT_FALSE(Files().RemoveFile(Path("plain.dat"))) << "removed twice";
    EXPECT_FALSE(Files().RemoveFile(Path("locked.dat")));
    EXPECT_TRUE(Files().FileExists(Path("locked.dat")));
}

TEST_P(FileSystemContract, WrittenBytesReadBackAndCreateFileReplacesContents) {
    // Thirteen bytes, CR LF, a NUL and bytes above 0x7F among them, built with an explicit length
    // so the NUL does not end the string. The longer text is written first, so a CreateFile that
    // kept the old tail would show.
    const std::string bytes("line one\r\n\0\xFF\xCF\xF0", 13);
    for (const std::string& contents : {std::string("an old and longer text"), bytes}) {
        // Each output goes out of scope at the end of its pass, before the next CreateFile opens
        // the same file and before the final read.
        auto output = Files().CreateFile(Path("Log.txt"));
        output->Write(std::as_bytes(std::span(contents.data(), contents.size())));
    }
    // Read back under a different case of the name than it was written with.
    EXPECT_EQ(Contents(Files(), Path("log.txt")), bytes);
}

TEST_P(FileSystemContract, OpeningWhatCannotBeOpenedThrowsTheSystemsError) {
    const std::uint32_t refusing[] = {attr::ReadOnly, attr::Hidden};
    for (std::size_t row = 0; row < std::size(refusing); ++row) {
        const std::string name = "locked" + std::to_string(row) + ".dat";
        TheWorld().PutFile(name, "old");
        TheWorld().SetAttributes(name, refusing[row]);
        // CreateFile over a read-only or a hidden file throws SystemError and leaves the old bytes
        // in place.
        EXPECT_THROW(Files().CreateFile(Path(name)), platform::SystemError) << "row " << row;
        EXPECT_EQ(Contents(Files(), Path(name)), "old") << "row " << row;
    }
    // A try block rather than EXPECT_THROW, so that the error's Code() can be checked; ADD_FAILURE
    // runs only if OpenRead returned.
    try {
        Files().OpenRead(Path("absent.dat"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const platform::SystemError& e) {
        EXPECT_EQ(e.Code(), 2u) << e.what();
    }
    // A missing parent folder is not created: CreateFile throws instead.
    EXPECT_THROW(Files().CreateFile(Path("No folder\\new.dat")), platform::SystemError);
}

TEST_P(FileSystemContract, CreateDirectoryTreeMakesEveryMissingParent) {
    TheWorld().PutFile("file.dat", "x");
    // All three levels are made in one call. An existing tree, even one given with a trailing
    // backslash, still succeeds, while a file standing in the path fails without being turned into
    // a folder.
    EXPECT_TRUE(Files().CreateDirectoryTree(Path("One\\Two\\Three")));
    EXPECT_TRUE(Files().DirectoryExists(Path("One\\Two")));
    EXPECT_TRUE(Files().DirectoryExists(Path("one\\two\\three")));
    EXPECT_FALSE(Files().FileExists(Path("One\\Two\\Three")));
    EXPECT_TRUE(Files().CreateDirectoryTree(Path("One\\Two\\Three\\"))) << "existing, trailing backslash";
    EXPECT_FALSE(Files().CreateDirectoryTree(Path("file.dat\\Sub"))) << "a file in the way";
    EXPECT_FALSE(Files().DirectoryExists(Path("file.dat")));
}

// The folder does not exist; FreeBytes must still answer for the drive it would be on.
TEST_P(FileSystemContract, TheDriveOfTheFolderHasFreeSpace) { EXPECT_GT(Files().FreeBytes(Path("Not yet\\made")), 0); }

TEST_P(FileSystemContract, ShortPathOfAnExistingPathNamesTheSameFileInEightDotThreeParts) {
    TheWorld().PutFile("Long Folder Name\\a long file name.text", "x");
    const std::string longPath = Path("Long Folder Name\\a long file name.text");
    const std::string shortPath = Files().ShortPath(longPath);
    EXPECT_NE(shortPath, longPath);
    EXPECT_TRUE(Files().FileExists(shortPath)) << shortPath;
    // The two parts of our own are 8.3 names now: no blanks, at most eight
    // characters, a dot and three.
    std::string_view tail(shortPath);
    // Walks the path from its end. Each pass takes the text after the last backslash and cuts tail
    // down to what comes before it, so pass 0 checks the file name and pass 1 its folder. For
    // "...\AB~1\CD~1.TEX" the passes see CD~1.TEX and then AB~1.
    for (int part = 0; part < 2; ++part) {
        const auto slash = tail.find_last_of('\\');
        const std::string_view name = tail.substr(slash + 1);
        tail = tail.substr(0, slash);
        const auto dot = name.find('.');
        EXPECT_EQ(name.find(' '), std::string_view::npos) << name;
        // When there is no dot, substr(0, npos) takes the whole name, so a part without a dot is
        // also held to eight characters.
        EXPECT_LE(name.substr(0, dot).size(), 8u) << name;
        if (dot != std::string_view::npos) {
            EXPECT_LE(name.size() - dot - 1, 3u) << name;
        }
    }
}

TEST_P(FileSystemContract, ShortPathKeepsShortNamesAndMissingPaths) {
    TheWorld().PutFile("SHORT\\FILE.TXT", "x");
    const std::string shortName = Path("SHORT\\FILE.TXT");
    // The test's own folder may have a long name; only the tail is ours.
    EXPECT_TRUE(Files().ShortPath(shortName).ends_with("\\SHORT\\FILE.TXT")) << Files().ShortPath(shortName);
    const std::string missing = Path("Not There\\file.txt");
    // A path that cannot be shortened because it does not exist comes back exactly as given, not
    // empty.
    EXPECT_EQ(Files().ShortPath(missing), missing);
}

TEST_P(FileSystemContract, ToAnsiGivesCodePage1251WithQuestionMarksForTheRest) {
    // The literal is split after its last hex escape so the following 1 is not read as part of
    // that escape. Characters without a place in the code page become '?', and empty input gives
    // empty output.
    EXPECT_EQ(Files().ToAnsi("C:\\Программы\\Fax №1"),
              "C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB\\Fax \xB9"
              "1");
    EXPECT_EQ(Files().ToAnsi("a→b€"), "a?b\x88");
    EXPECT_EQ(Files().ToAnsi(""), "");
}

TEST_P(FileSystemContract, FromAnsiReadsCodePage1251) {
    // The inverse of the ToAnsi row, split the same way, with a CR LF appended to show that line
    // ends pass through unchanged.
    EXPECT_EQ(Files().FromAnsi("C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB\\Fax \xB9"
                               "1\r\n"),
              "C:\\Программы\\Fax №1\r\n");
    EXPECT_EQ(Files().FromAnsi(""), "");
}

TEST_P(FileSystemContract, AttributesTellFilesFromFoldersAndMissingEntries) {
    TheWorld().PutFile("file.txt", "x");
    TheWorld().PutFolder("Folder");
    const auto file = Files().AttributesOf(Path("file.txt"));
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(*file & platform::attr::Directory);
    const auto folder = Files().AttributesOf(Path("Folder"));
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(*folder & platform::attr::Directory);
    EXPECT_FALSE(*folder & platform::attr::ReparsePoint);
    // A missing entry gives nullopt, not zero, so it can be told from a file without attributes.
    EXPECT_EQ(Files().AttributesOf(Path("absent.txt")), std::nullopt);

    // ChangeAttributes sets the whole attribute word. Read-only plus archive blocks RemoveFile,
    // and setting Archive alone afterwards clears read-only so the removal succeeds.
    ASSERT_TRUE(Files().ChangeAttributes(Path("file.txt"), platform::attr::ReadOnly | platform::attr::Archive));
    EXPECT_TRUE(*Files().AttributesOf(Path("file.txt")) & platform::attr::ReadOnly);
    EXPECT_FALSE(Files().RemoveFile(Path("file.txt"))) << "a read-only file stays";
    ASSERT_TRUE(Files().ChangeAttributes(Path("file.txt"), platform::attr::Archive));
    EXPECT_FALSE(*Files().AttributesOf(Path("file.txt")) & platform::attr::ReadOnly);
    EXPECT_TRUE(Files().RemoveFile(Path("file.txt")));
}

TEST_P(FileSystemContract, OnlyAnEmptyFolderIsRemoved) {
    TheWorld().PutFile("Full\\Inner\\file.txt", "x");
    // Refused while anything is inside, at both levels, and also for a file and a missing path.
    // Once the file is gone, the inner folder and then the outer one are removed, in that order.
    EXPECT_FALSE(Files().RemoveEmptyDirectory(Path("Full")));
    EXPECT_FALSE(Files().RemoveEmptyDirectory(Path("Full\\Inner")));
    EXPECT_FALSE(Files().RemoveEmptyDirectory(Path("Full\\Inner\\file.txt"))) << "a file is no folder";
    EXPECT_FALSE(Files().RemoveEmptyDirectory(Path("Absent")));
    ASSERT_TRUE(Files().RemoveFile(Path("Full\\Inner\\file.txt")));
    EXPECT_TRUE(Files().RemoveEmptyDirectory(Path("Full\\Inner")));
    EXPECT_TRUE(Files().RemoveEmptyDirectory(Path("Full")));
    EXPECT_FALSE(Files().DirectoryExists(Path("Full")));
}

TEST_P(FileSystemContract, AMovedFileKeepsItsBytesAndAttributesAndNeverReplaces) {
    TheWorld().PutFile("old.dll", "old bytes");
    TheWorld().SetAttributes("old.dll", platform::attr::Hidden | platform::attr::Archive);
    TheWorld().PutFile("other.dll", "other");
    TheWorld().PutFolder("Backup");
    // MoveTo never overwrites: an existing destination makes it fail.
    EXPECT_FALSE(Files().MoveTo(Path("old.dll"), Path("other.dll"))) << "the destination exists";
    // Backup\1 has no extension, so the move gives the file a new name as well as a new folder,
    // and it keeps its Hidden bit.
    ASSERT_TRUE(Files().MoveTo(Path("old.dll"), Path("Backup\\1")));
    EXPECT_FALSE(Files().FileExists(Path("old.dll")));
    EXPECT_EQ(Contents(Files(), Path("Backup\\1")), "old bytes");
    EXPECT_TRUE(*Files().AttributesOf(Path("Backup\\1")) & platform::attr::Hidden);
    EXPECT_FALSE(Files().MoveTo(Path("absent.dll"), Path("Backup\\2")));
}

// What is arranged for the next start of Windows is taken back by the file
// it was arranged for, replacement and removal alike, and only that: a
// second take-back finds nothing. A file nobody holds is not in use.
TEST_P(FileSystemContract, ArrangementsForTheNextStartAreTakenBackByTheirFile) {
    TheWorld().PutFile("koralink.exe", "old");
    TheWorld().PutFile("koralink.exe.klnew", "new");
    TheWorld().PutFile("stale.tmp", "stale");
    const std::string waiting = Path("koralink.exe.klnew"), stale = Path("stale.tmp");
    // InUse is false both for a file nobody holds open and for a missing one.
    EXPECT_FALSE(Files().InUse(Path("koralink.exe")));
    EXPECT_FALSE(Files().InUse(Path("missing.exe")));
    EXPECT_FALSE(Files().CancelAtRestart(waiting)) << "nothing arranged yet";

    // One replacement and one removal are arranged. Cancelling the replacement leaves the removal
    // in place, and each cancel succeeds only once.
    ASSERT_TRUE(Files().ReplaceAtRestart(waiting, Path("koralink.exe")));
    ASSERT_TRUE(Files().RemoveAtRestart(stale));
    EXPECT_TRUE(Files().CancelAtRestart(waiting));
    EXPECT_FALSE(Files().CancelAtRestart(waiting)) << "taken back once";
    EXPECT_TRUE(Files().CancelAtRestart(stale)) << "the other arrangement was kept";
    EXPECT_FALSE(Files().CancelAtRestart(stale));
    EXPECT_EQ(Contents(Files(), Path("koralink.exe")), "old") << "nothing happens before the restart";
}

KL_CONTRACT_ON_EVERY_MACHINE(FileSystemContract);

}  // namespace
}  // namespace kl::contract
