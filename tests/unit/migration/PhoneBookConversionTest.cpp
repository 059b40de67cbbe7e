/*
 * Tests migration::ConvertPhoneBooks, which turns each *.klb phone book in the old spr folder into
 * a .bkl book under the install folder's PhoneBooks folder. It converts only when the version
 * passed names a version 4 ("4", "4.0" and "4.2" here; "3.5" and an empty version convert nothing)
 * and the user answers yes to one question. Expected files are built byte by byte with
 * RecordBytes. Each new book is a 1121-byte header followed by one 1121-byte new entry for each
 * whole 698-byte old entry. Each case lays out files, injects a failure through the fake file
 * system where it needs one, runs the conversion once, then checks dialogs, statuses, new books
 * and that the old files are untouched.
 */
#include "migration/PhoneBookConversion.h"

#include "ConversionFixture.h"
#include "migration/RecordStream.h"

namespace kl::test {
namespace {

using platform::DialogType;
using platform::mrNo;
using platform::mrYes;

// The one confirmation text; the tests compare the dialog text with it exactly.
const char* const kQuestion =
    "Обнаружен(ы) справочник(и) в старом формате. Конвертировать в новый формат для дальнейшего использования?";
// Shown as an error dialog after the question when a book fails, and then no later book is
// converted.
const char* const kError = "Ошибка при конвертации справочника в новый формат.";

// OldPath("alpha.klb") gives C:\Old\spr\alpha.klb; NewPath("alpha") gives
// C:\New\PhoneBooks\alpha.bkl.
std::string OldPath(const std::string& name) { return "C:\\Old\\spr\\" + name; }
std::string NewPath(const std::string& base) { return "C:\\New\\PhoneBooks\\" + base + ".bkl"; }

// The values of one old phone-book entry; `tag` tells entries apart.
struct Entry {
    int tag = 1;
    std::string picture = "C:\\Pictures\\face.bmp";

    // With tag 2, T("text3") is "text3#2", so every field of every entry differs and a swapped or
    // misplaced field shows up as a byte difference.
    std::string T(const char* name) const { return std::string(name) + "#" + std::to_string(tag); }
};

// An old entry, at the offsets of the old phone books.
std::string OldEntry(const Entry& e) {
    // Each text field is a length byte then its characters, and holds as many bytes as the gap to
    // the next offset: Text1 takes 0..63, Text7 only 267..272.
    RecordBytes r(698);
    r.P(0, e.T("text1")).P(64, e.T("text2")).P(89, e.T("text3")).P(114, e.T("text4"));
    r.P(139, e.T("text5")).P(203, e.T("text6")).P(267, "t7#" + std::to_string(e.tag));
    // Two single bytes, varied by tag, that sit right after Text7.
    r.U8(273, static_cast<std::uint8_t>(0xB0 + e.tag)).U8(274, static_cast<std::uint8_t>(0xC0 + e.tag));
    // The picture holds 80 bytes (275..354); the long text is zero-terminated in 258 bytes
    // (355..612).
    r.P(275, e.picture).Z(355, e.T("long text"));
    r.P(613, e.T("text8")).P(624, "t9#" + std::to_string(e.tag)).P(630, e.T("text10"));
    // Two little-endian 16-bit numbers close the record at 694 and 696.
    r.U16(694, static_cast<std::uint16_t>(0x1100 + e.tag)).U16(696, static_cast<std::uint16_t>(0x2200 + e.tag));
    return r;
}

// The new entry expected from `e`, at the offsets of the new phone books.
std::string NewEntry(const Entry& e, std::string_view picture) {
    // The same fields at the wider new offsets, e.g. Text3 moves from 89 to 128; bytes 520..521
    // stay zero.
    RecordBytes r(1121);
    r.P(0, e.T("text1")).P(64, e.T("text2")).P(128, e.T("text3")).P(192, e.T("text4"));
    r.P(256, e.T("text5")).P(384, e.T("text6")).P(512, "t7#" + std::to_string(e.tag));
    r.U8(518, static_cast<std::uint8_t>(0xB0 + e.tag)).U8(519, static_cast<std::uint8_t>(0xC0 + e.tag));
    // `picture` lets a case expect the stock picture to come out empty.
    r.P(522, picture).Z(778, e.T("long text"));
    r.P(1036, e.T("text8")).P(1047, "t9#" + std::to_string(e.tag)).P(1053, e.T("text10"));
    r.U16(1117, static_cast<std::uint16_t>(0x1100 + e.tag)).U16(1119, static_cast<std::uint16_t>(0x2200 + e.tag));
    return r;
}
std::string NewEntry(const Entry& e) { return NewEntry(e, e.picture); }

// The header is as long as an entry, so entries in a new book start at multiples of 1121; its
// folder text sits at 522, the offset of an entry's picture.
std::string Header(std::string_view folderText) {
    RecordBytes r(1121);
    r.P(64, "MS Sans Serif").U32(129, 8).U32(512, 32).U32(518, 0x00FFFFFF).P(522, folderText);
    r.Raw(1036, std::string(11, '\x64'));
    return r;
}
const std::string kHeader = Header("C:\\New\\");

class PhoneBookConversionTest : public ConversionTest {
protected:
    // Defaults give a version-4 book run into the fixture's install folder.
    void Run(std::string_view version = "4.2", std::string_view installDir = kInstall) {
        migration::ConvertPhoneBooks(context, version, kPrev, installDir);
    }
};

TEST_F(PhoneBookConversionTest, ConvertsEveryBookAfterOneQuestion) {
    const Entry a1{1}, a2{2}, c1{3};
    AddOldFile(OldPath("alpha.klb"), OldEntry(a1) + OldEntry(a2));
    // An empty book still gets a new book holding just the header.
    AddOldFile(OldPath("beta.klb"), "");
    // 697 bytes is one short of a whole entry, so this tail is dropped.
    AddOldFile(OldPath("gamma.klb"), OldEntry(c1) + std::string(697, 'f'));  // a trailing fragment
    AddOldFile(OldPath("notes.txt"), "not a phone book");

    Run();

    // One question covers all books, not one per book.
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].type, DialogType::Confirmation);
    EXPECT_EQ(machine.dialogs.Shown()[0].title, "Confirm");
    EXPECT_EQ(machine.dialogs.Shown()[0].text, kQuestion);
    EXPECT_EQ(statuses, std::vector<std::string>{"Конвертация справочников..."});
    ExpectFile(NewPath("alpha"), kHeader + NewEntry(a1) + NewEntry(a2));
    ExpectFile(NewPath("beta"), kHeader);
    ExpectFile(NewPath("gamma"), kHeader + NewEntry(c1));
    EXPECT_EQ(machine.files.FilesBelow("C:\\New\\PhoneBooks").size(), 3u);
    ExpectOldFilesUnchanged();
}

TEST_F(PhoneBookConversionTest, TheNewNameEndsAtTheFirstDot) {
    AddOldFile(OldPath("work.2003.klb"), OldEntry(Entry{}));
    // The name is cut at the first dot, so work.2003.klb becomes work.bkl and replaces this file.
    machine.files.AddFile(NewPath("work"), "an earlier book of that name");

    Run();

    ExpectFile(NewPath("work"), kHeader + NewEntry(Entry{}));
    EXPECT_EQ(machine.files.FilesBelow("C:\\New\\PhoneBooks").size(), 1u);
}

// The stock picture, whatever its folder and letter case, is dropped; any
// other picture keeps its whole path.
TEST_F(PhoneBookConversionTest, OnlyTheStockPictureIsDropped) {
    // Rows 0–2 name the stock file with a folder, bare, or drive-relative in mixed case; rows 4–6
    // only contain its name, as a folder, with a further extension or with a prefix.
    struct Row {
        const char* picture;
        const char* expected;
    } rows[] = {
        /* 0 */ {"C:\\PROGRAM FILES\\KORALINK\\KZNAK.BMP", ""},
        /* 1 */ {"kznak.bmp", ""},
        /* 2 */ {"D:KzNaK.bmp", ""},
        /* 3 */ {"C:\\Pictures\\face.bmp", "C:\\Pictures\\face.bmp"},
        /* 4 */ {"C:\\kznak.bmp\\face.bmp", "C:\\kznak.bmp\\face.bmp"},
        /* 5 */ {"C:\\Pictures\\kznak.bmp.old", "C:\\Pictures\\kznak.bmp.old"},
        /* 6 */ {"C:\\Pictures\\xkznak.bmp", "C:\\Pictures\\xkznak.bmp"},
        /* 7 */ {"", ""},
    };
    std::string book, expected = kHeader;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The row index is the tag, so each entry's texts differ.
        const Entry e{static_cast<int>(i), rows[i].picture};
        book += OldEntry(e);
        expected += NewEntry(e, rows[i].expected);
    }
    AddOldFile(OldPath("pictures.klb"), book);

    Run();

    ExpectFile(NewPath("pictures"), expected);
}

// Damaged lengths and texts without their zero never reach past the old
// field; the copy is then cut to the new field.
TEST_F(PhoneBookConversionTest, DamagedTextsStayInsideTheirFields) {
    RecordBytes old(698);
    old.U8(0, 255).Raw(1, std::string(63, 'a'));      // Text1: 63 characters at most
    old.U8(64, 200).Raw(65, std::string(24, 'b'));    // Text2 of 25 bytes
    old.U8(267, 200).Raw(268, "12345");               // Text7 of 6 bytes
    old.U8(273, 'X');                                 // Byte1: not part of Text7
    old.U8(275, 255).Raw(276, std::string(79, 'p'));  // Picture of 80 bytes
    old.Raw(355, std::string(258, 'l'));              // LongText without its zero
    old.U8(630, 255).Raw(631, std::string(63, 'z'));  // Text10, just before the numbers
    old.U16(694, 0xBEEF);
    AddOldFile(OldPath("damaged.klb"), old);

    Run();

    // Expected: Text1 63 characters, Text2 24, Text7 "12345" with 'X' kept as Byte1 at 518,
    // picture 79, long text 257 plus its zero, Text10 63.
    RecordBytes expected(1121);
    expected.P(0, std::string(63, 'a')).P(64, std::string(24, 'b')).P(512, "12345").U8(518, 'X');
    expected.P(522, std::string(79, 'p')).Z(778, std::string(257, 'l')).P(1053, std::string(63, 'z'));
    // The number right after Text10 comes through, so Text10's copy stopped at 693.
    expected.U16(1117, 0xBEEF);
    ExpectFile(NewPath("damaged"), kHeader + expected.Str());
}

// Folder text is the install folder plus a backslash, cut to 255 bytes: 3+251 characters gives 255
// with the backslash, 3+252 loses it, 3+297 is cut to 3+252.
TEST_F(PhoneBookConversionTest, HeaderNamesTheInstallFolderInTheAnsiCodePage) {
    struct Row {
        const char* name;
        std::string installDir;
        std::string folderText;
    } rows[] = {
        {"Cyrillic", "C:\\Программы", "C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB\\"},
        {"254 characters", "C:\\" + std::string(251, 'd'), "C:\\" + std::string(251, 'd') + "\\"},
        {"255 characters, backslash cut", "C:\\" + std::string(252, 'd'), "C:\\" + std::string(252, 'd')},
        {"300 characters", "C:\\" + std::string(297, 'd'), "C:\\" + std::string(252, 'd')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh scene per row keeps files and dialogs of one row from another.
        ConversionScene scene;
        scene.machine.files.AddDirectory(row.installDir + "\\PhoneBooks");
        scene.AddOldFile(OldPath("a.klb"), "");

        migration::ConvertPhoneBooks(scene.context, "4", kPrev, row.installDir);

        scene.ExpectFile(row.installDir + "\\PhoneBooks\\a.bkl", Header(row.folderText));
    }
}

// With the wrong version or no *.klb, not even the question is shown; answering No shows it once
// and writes nothing.
TEST_F(PhoneBookConversionTest, NothingHappensWithoutVersion4BooksOrConsent) {
    struct Row {
        const char* name;
        const char* version;
        const char* oldName;
        int answer;
        std::size_t questions;
    } rows[] = {
        {"version 3.5", "3.5", "a.klb", mrYes, 0},
        {"no version", "", "a.klb", mrYes, 0},
        {"no *.klb", "4.0", "a.txt", mrYes, 0},
        {"answer No", "4.0", "a.klb", mrNo, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        scene.AddOldFile(OldPath(row.oldName), OldEntry(Entry{}));
        // The queued answer is only used in the row that asks.
        scene.machine.dialogs.Answer({row.answer});

        migration::ConvertPhoneBooks(scene.context, row.version, kPrev, kInstall);

        EXPECT_EQ(scene.machine.dialogs.Shown().size(), row.questions);
        // No status text unless books are converted.
        EXPECT_TRUE(scene.statuses.empty());
        EXPECT_TRUE(scene.machine.files.FilesBelow("C:\\New\\PhoneBooks").empty());
        scene.ExpectOldFilesUnchanged();
    }
}

// A read fails halfway through the second of three books: the first stays
// converted, the partly written second is removed, the third is left alone.
TEST_F(PhoneBookConversionTest, AReadFailureStopsAtThatBook) {
    // The second book spans three views of the file and the first takes
    // one: the fourth read is the second book's last view.
    const std::size_t entries = 2 * migration::kStreamBufferBytes / 698 + 10;
    std::string second;
    for (std::size_t i = 0; i < entries; ++i) second += OldEntry(Entry{static_cast<int>(i)});
    // Books go in the order a, b, c; the test relies on b coming after a and before c.
    AddOldFile(OldPath("a.klb"), OldEntry(Entry{1}));
    AddOldFile(OldPath("b.klb"), second);
    AddOldFile(OldPath("c.klb"), OldEntry(Entry{3}));
    // Fails the read of b's last view, after part of b is written.
    machine.files.FailReadNumber(4);

    Run();

    // Exactly the question then the error: c is never tried.
    ASSERT_EQ(DialogTexts(), (std::vector<std::string>{kQuestion, kError}));
    const ShownDialog& error = machine.dialogs.Shown()[1];
    EXPECT_EQ(error.type, DialogType::Error);
    EXPECT_EQ(error.title, "Error");
    ASSERT_EQ(error.buttons.size(), 1u);
    EXPECT_EQ(error.buttons[0].caption, "&OK");
    ExpectFile(NewPath("a"), kHeader + NewEntry(Entry{1}));
    // The partly written b is removed, not left truncated.
    EXPECT_FALSE(machine.files.Has(NewPath("b")));
    EXPECT_FALSE(machine.files.Has(NewPath("c")));
    ExpectOldFilesUnchanged();
}

TEST_F(PhoneBookConversionTest, OtherFailuresAlsoStopAtThatBook) {
    // Each row makes b fail at a different step; secondBookStays tells whether the earlier b.bkl
    // outlives it.
    struct Row {
        const char* name;
        std::function<void(ConversionScene&)> fail;
        bool secondBookStays;  // the book of that name that stood there before
    } rows[] = {
        {"a folder named like a phone book", [](ConversionScene& s) { s.machine.files.AddDirectory(OldPath("b.klb")); },
         true},
        {"the old book cannot be opened",
         [](ConversionScene& s) {
             s.AddOldFile(OldPath("b.klb"), OldEntry(Entry{2}));
             s.machine.files.FailOpen(OldPath("b.klb"));
         },
         true},
        {"the new book cannot be created",
         [](ConversionScene& s) {
             s.AddOldFile(OldPath("b.klb"), OldEntry(Entry{2}));
             // A read-only b.bkl keeps the new book from being created, so the earlier one stays.
             s.machine.files.SetAttributes(NewPath("b"), platform::attr::ReadOnly);
         },
         true},
        {"a write fails",
         [](ConversionScene& s) {
             s.AddOldFile(OldPath("b.klb"), OldEntry(Entry{2}));
             // By the fourth write b.bkl has been recreated, so nothing of the earlier book
             // remains.
             s.machine.files.FailWriteNumber(4);  // a: header, entries; b: header, entries
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        scene.AddOldFile(OldPath("a.klb"), OldEntry(Entry{1}));
        scene.AddOldFile(OldPath("c.klb"), OldEntry(Entry{3}));
        // The earlier b.bkl shows whether the failure came before or after the new book replaced
        // it.
        scene.machine.files.AddFile(NewPath("b"), "the book from before");
        row.fail(scene);

        migration::ConvertPhoneBooks(scene.context, "4", kPrev, kInstall);

        EXPECT_EQ(scene.DialogTexts(), (std::vector<std::string>{kQuestion, kError}));
        scene.ExpectFile(NewPath("a"), kHeader + NewEntry(Entry{1}));
        if (row.secondBookStays)
            EXPECT_EQ(scene.machine.files.Contents(NewPath("b")), "the book from before");
        else
            EXPECT_FALSE(scene.machine.files.Has(NewPath("b")));
        // c comes after the failed b, so it is never converted.
        EXPECT_FALSE(scene.machine.files.Has(NewPath("c")));
        scene.ExpectOldFilesUnchanged();
    }
}

}  // namespace
}  // namespace kl::test
