/*
 * Drives ConvertLogBooks against an in-memory machine. OldEntry builds the 919-byte records of
 * receive.klg and send.klg. NewEntry and Header build the 812-byte records expected in
 * logbook.klg. Each Entry's tag gives every field a distinct value, so a misplaced or swapped
 * field shows as a byte difference. Tests that need their own machine, or run a table, make a
 * fresh ConversionScene per row so rows share no files or dialogs. The checks cover the returned
 * entry count, the written bytes, the dialogs and statuses, and that the old books stay untouched.
 */
#include "migration/LogBookConversion.h"

#include "ConversionFixture.h"

namespace kl::test {
namespace {

using platform::DialogType;
using platform::mrNo;
using platform::mrYes;

// The old books of the previous installation; they are only read, which ExpectOldFilesUnchanged
// checks in most tests.
constexpr const char* kReceive = "C:\\Old\\service\\receive.klg";
constexpr const char* kSend = "C:\\Old\\service\\send.klg";
// logbook.klg is the converted result; journal.klg is set up only so that its removal after a
// failure can be seen.
constexpr const char* kLogBook = "C:\\New\\service\\logbook.klg";
constexpr const char* kJournal = "C:\\New\\service\\journal.klg";

// Asked in a Confirmation dialog before the conversion; tests that set no answer go on as if it
// were accepted.
const char* const kQuestion =
    "Обнаружен журнал в старом формате. Конвертировать его в новый формат для дальнейшего использования?";
// Shown as an Error dialog with a single OK button after any failure of the conversion.
const char* const kError = "Ошибка при конвертации журнала в новый формат.";

// The values of one old log entry. `tag` makes every field of one entry
// differ from the same field of another.
struct Entry {
    // The defaults form a valid calendar date and time, so merge failures come only from fields a
    // test changes.
    std::uint16_t year = 2003, month = 5, day = 17, hour = 10, minute = 0, second = 0;
    int tag = 1;
    std::uint16_t state = 0x0102;
    // Two bytes in the old record; the new record keeps them as two 16-bit values whose order
    // BytePairPutsANonZeroHighByteFirst fixes.
    std::uint8_t pairLow = 0x34, pairHigh = 0x12;
    std::string text6;  // the second text; empty for none

    // For example tag 3 gives "text1#3".
    std::string T(const char* name) const { return std::string(name) + "#" + std::to_string(tag); }
    // Field 2 with tag 3 gives 0x2003, so numbers of different fields or entries stay distinct for
    // tags below 0x1000.
    std::uint16_t N(int field) const { return static_cast<std::uint16_t>(0x1000 * field + tag); }
};

// An old entry, at the offsets of the old log books.
std::string OldEntry(const Entry& e) {
    // The offsets give the layout: text1 16..271, text2 272..293, text3 294..357, text4 as a
    // length byte at 364 with up to 62 characters, the pair at 427 and 428, text6 461..716 and
    // text9 855..918.
    RecordBytes r(919);
    r.U16(0, e.year).U16(2, e.month).U16(4, e.day).U16(6, e.hour).U16(8, e.minute).U16(10, e.second);
    r.U16(12, e.N(1)).U16(14, e.N(2));
    r.Z(16, e.T("text1")).Z(272, e.T("text2")).Z(294, e.T("text3"));
    r.U16(358, e.N(3)).U16(360, e.N(4)).U16(362, e.N(5));
    r.P(364, e.T("text4"));
    r.U8(427, e.pairLow).U8(428, e.pairHigh);
    r.U32(429, 0x11110000u + e.tag).U32(433, 0x22220000u + e.tag);
    r.U16(437, e.state);
    r.Z(439, e.T("text5")).Z(461, e.text6).Z(717, e.T("text7")).Z(781, e.T("text8")).Z(855, e.T("text9"));
    return r;
}

// The new entry expected from `e`, at the offsets of the log book.
std::string NewEntry(const Entry& e, std::uint32_t number, std::uint16_t state, std::string_view text1,
                     std::uint16_t pairFirst, std::uint16_t pairSecond) {
    // The same values in the new order: texts move to the front, the date and time follow at 528,
    // and the entry's running number sits at 708.
    RecordBytes r(812);
    r.Z(0, e.T("text2")).Z(64, e.T("text3")).Z(128, e.T("text8")).Z(202, text1).Z(458, e.T("text9"));
    r.U16(522, e.N(3)).U16(524, e.N(4)).U16(526, e.N(5));
    r.U16(528, e.year).U16(530, e.month).U16(532, e.day).U16(534, e.hour).U16(536, e.minute).U16(538, e.second);
    r.U16(540, e.N(1)).U16(542, e.N(2));
    r.U16(544, pairFirst).U16(546, pairSecond);
    r.U32(548, 0x11110000u + e.tag).U32(552, 0x22220000u + e.tag);
    r.U16(556, state);
    r.P(558, e.T("text4")).Z(622, e.T("text5")).Z(644, e.T("text7"));
    r.U32(708, number);
    return r;
}

// The usual case: the first text, the pair 0x12 0x34 turned round.
std::string NewEntry(const Entry& e, std::uint32_t number, bool fromSend) {
    // Send entries get state + 16, and the cast wraps at 16 bits. With the default pair (low 0x34,
    // high 0x12) the high byte comes first.
    return NewEntry(e, number, static_cast<std::uint16_t>(e.state + (fromSend ? 16 : 0)), e.T("text1"), 0x12, 0x34);
}

// The header is a record-sized block with the entry count at 708, where entries keep their number,
// and 1 at 712.
std::string Header(std::uint32_t count) { return RecordBytes(812).U32(708, count).U32(712, 1); }

Entry At(int hour, int tag, int minute = 0) {
    Entry e;
    e.hour = static_cast<std::uint16_t>(hour);
    e.minute = static_cast<std::uint16_t>(minute);
    e.tag = tag;
    return e;
}

class LogBookConversionTest : public ConversionTest {
protected:
    // Defaults to version 4.1, which takes the conversion path.
    std::int32_t Run(std::string_view version = "4.1") {
        return migration::ConvertLogBooks(context, version, kPrev, kInstall);
    }
};

TEST_F(LogBookConversionTest, MergesBothBooksByTimeReceivedFirstAtEqualTimes) {
    const Entry r10 = At(10, 1), r12 = At(12, 2), r13 = At(13, 3);
    const Entry s11 = At(11, 4), s12 = At(12, 5);
    AddOldFile(kReceive, OldEntry(r10) + OldEntry(r12) + OldEntry(r13));
    AddOldFile(kSend, OldEntry(s11) + OldEntry(s12) + std::string(100, 'x'));  // a trailing fragment

    // The 100-byte tail is shorter than a record and is dropped, so 3 + 2 entries are counted.
    EXPECT_EQ(Run(), 5);

    // r12 and s12 share 12:00, and the receive entry is numbered first.
    ExpectFile(kLogBook, Header(5) + NewEntry(r10, 1, false) + NewEntry(s11, 2, true) + NewEntry(r12, 3, false) +
                             NewEntry(s12, 4, true) + NewEntry(r13, 5, false));
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].type, DialogType::Confirmation);
    EXPECT_EQ(machine.dialogs.Shown()[0].title, "Confirm");
    EXPECT_EQ(machine.dialogs.Shown()[0].text, kQuestion);
    EXPECT_EQ(statuses, std::vector<std::string>{"Конвертация журнала..."});
    ExpectOldFilesUnchanged();
}

TEST_F(LogBookConversionTest, MergeComparesTheWholeDateAndTime) {
    // Earlier by date although later by hour, and by seconds alone.
    Entry r1 = At(23, 1), s1 = At(1, 2), r2 = At(5, 3), s2 = At(5, 4);
    // r1 (day 16, 23:00) precedes s1 (day 17, 01:00), so comparing hours alone would fail. s2 at
    // 05:00:00 precedes r2 at 05:00:01 on day 18.
    r1.day = 16;
    s1.day = 17;
    r2.day = 18;
    s2.day = 18;
    r2.second = 1;
    AddOldFile(kReceive, OldEntry(r1) + OldEntry(r2));
    AddOldFile(kSend, OldEntry(s1) + OldEntry(s2));

    EXPECT_EQ(Run(), 4);

    ExpectFile(kLogBook, Header(4) + NewEntry(r1, 1, false) + NewEntry(s1, 2, true) + NewEntry(s2, 3, true) +
                             NewEntry(r2, 4, false));
}

// A book alone is taken in file order; its times are not looked at, so even
// an impossible date passes.
TEST_F(LogBookConversionTest, ABookAloneIsConvertedInFileOrder) {
    Entry late = At(15, 1), early = At(9, 2), impossible = At(10, 3);
    impossible.month = 13;
    // The impossible month would fail a merge; alone it converts because no times are compared.
    const std::string book = OldEntry(late) + OldEntry(early) + OldEntry(impossible);
    // A send book of 918 bytes holds no whole record, so receive is taken alone and keeps its
    // states. An empty receive book leaves send alone, whose entries get state + 16.
    struct Row {
        const char* name;
        std::string receive, send;  // "-" for a missing file
        bool fromSend;
    } rows[] = {
        {"receive only", book, "-", false},
        {"send only", "-", book, true},
        {"send shorter than a record", book, std::string(918, 's'), false},
        {"receive empty", "", book, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        if (row.receive != "-") scene.AddOldFile(kReceive, row.receive);
        if (row.send != "-") scene.AddOldFile(kSend, row.send);
        EXPECT_EQ(migration::ConvertLogBooks(scene.context, "4", kPrev, kInstall), 3);
        scene.ExpectFile(kLogBook, Header(3) + NewEntry(late, 1, row.fromSend) + NewEntry(early, 2, row.fromSend) +
                                       NewEntry(impossible, 3, row.fromSend));
        scene.ExpectOldFilesUnchanged();
    }
}

TEST_F(LogBookConversionTest, ASecondTextMakesAnUnnumberedEntryFirst) {
    Entry plain = At(8, 1);
    Entry twice = At(9, 2);
    twice.text6 = "second text";
    twice.state = 0xFFF8;  // 16-bit additions wrap round
    AddOldFile(kReceive, OldEntry(plain));
    AddOldFile(kSend, OldEntry(twice));

    EXPECT_EQ(Run(), 2);

    // A non-empty text6 splits the send entry in two. First comes an entry numbered 0 with text1
    // and state 0xFFF8 + 16 = 0x0008. Then comes one numbered 2 with text6 as its first text and
    // state 0xFFF8 + 48 = 0x0028. Header and return value count 2.
    ExpectFile(kLogBook, Header(2) + NewEntry(plain, 1, false) +
                             NewEntry(twice, 0, 0x0008, twice.T("text1"), 0x12, 0x34) +
                             NewEntry(twice, 2, 0x0028, "second text", 0x12, 0x34));
}

TEST_F(LogBookConversionTest, ASecondTextShorterThanTheFirstLeavesNothingOfIt) {
    Entry e = At(9, 1);
    e.text6 = "x";
    AddOldFile(kReceive, OldEntry(e));

    Run();

    const std::string book = machine.files.Contents(kLogBook);
    // The header plus the unnumbered and the numbered record, 812 bytes each.
    ASSERT_EQ(book.size(), 3u * 812);
    // The third record's text1 field is "x" and 255 zeros: no byte of text1#1 is left behind it.
    EXPECT_EQ(book.substr(2 * 812 + 202, 256), "x" + std::string(255, '\0'));
}

TEST_F(LogBookConversionTest, BytePairPutsANonZeroHighByteFirst) {
    // A non-zero high byte gives (high, low); a zero high byte gives (low, 0), as rows 1 and 3
    // show.
    struct Row {
        std::uint8_t low, high;
        std::uint16_t first, second;
    } rows[] = {
        /* 0 */ {0x34, 0x12, 0x12, 0x34},
        /* 1 */ {0x34, 0x00, 0x34, 0x00},
        /* 2 */ {0x00, 0x12, 0x12, 0x00},
        /* 3 */ {0x00, 0x00, 0x00, 0x00},
        /* 4 */ {0xFF, 0x01, 0x01, 0xFF},
    };
    // All entries share 10:00 in one book, so they keep file order; tags start at 0 while numbers
    // start at 1.
    std::string book, expected = Header(std::size(rows));
    std::uint32_t number = 0;
    for (const Row& row : rows) {
        Entry e = At(10, static_cast<int>(number));
        e.pairLow = row.low;
        e.pairHigh = row.high;
        book += OldEntry(e);
        ++number;
        expected += NewEntry(e, number, e.state, e.T("text1"), row.first, row.second);
    }
    AddOldFile(kReceive, book);

    Run();

    ExpectFile(kLogBook, expected);
}

// Damaged texts: a text without its zero, or a length beyond its field,
// never reaches past the field; what stands after a terminator stays behind.
TEST_F(LogBookConversionTest, DamagedTextsStayInsideTheirFields) {
    RecordBytes old(919);
    old.U16(0, 2003).U16(2, 5).U16(4, 17);
    old.Raw(16, "text1").Raw(22, "garbage after the zero");  // 16..271
    old.Raw(272, std::string(22, 'b'));                      // Text2 fills its field: no zero
    old.U8(364, 255).Raw(365, std::string(62, 'd'));         // Text4 claims 255 characters
    old.U8(427, 0x77).U8(428, 0x00);                         // must not become part of Text4
    old.Raw(855, std::string(64, 'z'));                      // the last field, no zero
    AddOldFile(kReceive, old);

    Run();

    // Text2 keeps 21 of its 22 bytes and text9 63 of 64, each cut to leave room for a zero. Text4
    // keeps only the 62 characters its field holds. The pair 0x77, 0x00 becomes 0x77 then 0.
    RecordBytes expected(812);
    expected.U16(528, 2003).U16(530, 5).U16(532, 17);
    // Only "text1" survives; the garbage after its zero is not copied.
    expected.Z(202, "text1");
    expected.Z(0, std::string(21, 'b'));
    expected.P(558, std::string(62, 'd'));
    expected.U16(544, 0x77);
    expected.Z(458, std::string(63, 'z'));
    expected.U32(708, 1);
    ExpectFile(kLogBook, Header(1) + expected.Str());
}

TEST_F(LogBookConversionTest, BooksWithoutAWholeRecordGiveTheHeaderAlone) {
    AddOldFile(kReceive, "");
    AddOldFile(kSend, std::string(500, 's'));

    // Both books exist but neither holds a whole record. The question is still asked, and a book
    // holding only a header with count 0 is written.
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kQuestion});
    ExpectFile(kLogBook, Header(0));
    ExpectOldFilesUnchanged();
}

TEST_F(LogBookConversionTest, NothingHappensWithoutVersion4BooksOrConsent) {
    // Versions 3.5 and 14 and an empty version skip without a question, as does 4.1 without old
    // books. Answering No asks once and stops. In each row the earlier log book keeps its bytes.
    struct Row {
        const char* name;
        const char* version;
        bool books;
        int answer;
        std::size_t questions;
    } rows[] = {
        {"version 3.5", "3.5", true, mrYes, 0}, {"no version", "", true, mrYes, 0},
        {"version 14", "14", true, mrYes, 0},   {"no old books", "4.1", false, mrYes, 0},
        {"answer No", "4.1", true, mrNo, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        if (row.books) scene.AddOldFile(kSend, OldEntry(At(10, 1)));
        scene.machine.files.AddFile(kLogBook, "earlier log book");
        scene.machine.dialogs.Answer({row.answer});

        EXPECT_EQ(migration::ConvertLogBooks(scene.context, row.version, kPrev, kInstall), 0);

        EXPECT_EQ(scene.machine.dialogs.Shown().size(), row.questions);
        EXPECT_TRUE(scene.statuses.empty());
        EXPECT_EQ(scene.machine.files.Contents(kLogBook), "earlier log book");
        scene.ExpectOldFilesUnchanged();
    }
}

// Any failure: one error message, no log book left, journal.klg removed,
// the old books untouched, and the count 0 for the settings file.
TEST_F(LogBookConversionTest, AFailureRemovesTheNewLogBookAndTheJournal) {
    Entry bad = At(11, 9);
    bad.month = 13;
    struct Row {
        const char* name;
        std::function<void(ConversionScene&)> setUp;
    } rows[] = {
        {"month 13 in the merge",
         [&](ConversionScene& s) {
             // The invalid month fails only because the send book makes a merge necessary.
             s.AddOldFile(kReceive, OldEntry(At(10, 1)) + OldEntry(bad));
             s.AddOldFile(kSend, OldEntry(At(12, 2)));
         }},
        {"a read fails",
         [&](ConversionScene& s) {
             s.AddOldFile(kReceive, OldEntry(At(10, 1)));
             s.AddOldFile(kSend, OldEntry(At(12, 2)));
             s.machine.files.FailReadNumber(2);
         }},
        {"a write fails",
         [&](ConversionScene& s) {
             s.AddOldFile(kReceive, OldEntry(At(10, 1)));
             s.machine.files.FailWriteNumber(2);
         }},
        {"an old book cannot be opened",
         [&](ConversionScene& s) {
             s.AddOldFile(kReceive, OldEntry(At(10, 1)));
             s.machine.files.FailOpen(kReceive);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        scene.machine.files.AddFile(kJournal, "journal");
        row.setUp(scene);

        EXPECT_EQ(migration::ConvertLogBooks(scene.context, "4.0", kPrev, kInstall), 0);

        // The question is the first dialog and the error the second.
        ASSERT_EQ(scene.machine.dialogs.Shown().size(), 2u);
        const ShownDialog& error = scene.machine.dialogs.Shown()[1];
        EXPECT_EQ(error.type, DialogType::Error);
        EXPECT_EQ(error.title, "Error");
        EXPECT_EQ(error.text, kError);
        ASSERT_EQ(error.buttons.size(), 1u);
        EXPECT_EQ(error.buttons[0].caption, "&OK");
        EXPECT_FALSE(scene.machine.files.Has(kLogBook));
        EXPECT_FALSE(scene.machine.files.Has(kJournal));
        scene.ExpectOldFilesUnchanged();
    }
}

// In the merge every time must be a calendar date and a time of day.
TEST_F(LogBookConversionTest, MergeAcceptsOnlyRealDatesAndTimes) {
    struct Row {
        std::uint16_t year, month, day, hour, minute, second;
        bool valid;
    } rows[] = {
        /*  0 */ {2003, 13, 1, 0, 0, 0, false},
        /*  1 */ {2003, 0, 1, 0, 0, 0, false},
        /*  2 */ {2003, 1, 0, 0, 0, 0, false},
        /*  3 */ {2003, 1, 32, 0, 0, 0, false},
        /*  4 */ {2003, 4, 31, 0, 0, 0, false},
        /*  5 */ {2003, 2, 29, 0, 0, 0, false},
        /*  6 */ {1900, 2, 29, 0, 0, 0, false},
        /*  7 */ {2003, 1, 1, 24, 0, 0, false},
        /*  8 */ {2003, 1, 1, 0, 60, 0, false},
        /*  9 */ {2003, 1, 1, 0, 0, 60, false},
        /* 10 */ {0, 1, 1, 0, 0, 0, false},
        /* 11 */ {10000, 1, 1, 0, 0, 0, false},
        /* 12 */ {2004, 2, 29, 0, 0, 0, true},
        /* 13 */ {2000, 2, 29, 0, 0, 0, true},
        /* 14 */ {9999, 12, 31, 23, 59, 59, true},
        /* 15 */ {1, 1, 1, 0, 0, 0, true},
    };
    // Rows 5, 6, 12 and 13 follow the Gregorian leap rule: 2003 and 1900 have no 29 February,
    // while 2004 and 2000 do. Years run from 1 to 9999.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        ConversionScene scene;
        Entry e = At(row.hour, 1, row.minute);
        e.year = row.year, e.month = row.month, e.day = row.day, e.second = row.second;
        scene.AddOldFile(kReceive, OldEntry(e));
        // A valid send entry forces a merge, so the receive entry's time is checked.
        scene.AddOldFile(kSend, OldEntry(At(10, 2)));

        EXPECT_EQ(migration::ConvertLogBooks(scene.context, "4", kPrev, kInstall), row.valid ? 2 : 0);

        EXPECT_EQ(scene.machine.files.Has(kLogBook), row.valid);
        // An invalid time adds the error dialog after the question.
        EXPECT_EQ(scene.machine.dialogs.Shown().size(), row.valid ? 1u : 2u);
    }
}

// A file system whose books hold one entry less than their size says when
// they are opened: a book that shrank while it was converted.
class ShrinkingFiles : public MemoryFileSystem {
public:
    // Size claims one old record more than Read delivers. Here two records are read but the size
    // promises three.
    std::unique_ptr<platform::InputFile> OpenRead(std::string_view path) override {
        class Shrunk : public platform::InputFile {
        public:
            explicit Shrunk(std::unique_ptr<platform::InputFile> inner) : inner_(std::move(inner)) {}
            std::size_t Read(std::span<std::byte> buffer) override { return inner_->Read(buffer); }
            std::uint64_t Size() const override { return inner_->Size() + 919; }

        private:
            std::unique_ptr<platform::InputFile> inner_;
        };
        return std::make_unique<Shrunk>(MemoryFileSystem::OpenRead(path));
    }
};

// The header's count must match the entries that follow it.
TEST_F(LogBookConversionTest, ABookThatChangesWhileConvertedFails) {
    ShrinkingFiles files;
    files.AddDirectory("C:\\New\\service");
    files.AddFile(kReceive, OldEntry(At(10, 1)) + OldEntry(At(11, 2)));
    // Uses the shrinking files but the fixture's dialogs and language, with an empty status
    // callback.
    const migration::ConversionContext shrinking{files, machine.dialogs, language, {}};

    EXPECT_EQ(migration::ConvertLogBooks(shrinking, "4", kPrev, kInstall), 0);

    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{kQuestion, kError}));
    EXPECT_FALSE(files.Has(kLogBook));
}

TEST_F(LogBookConversionTest, ALogBookThatCannotBeCreatedStaysAsItWas) {
    AddOldFile(kReceive, OldEntry(At(10, 1)));
    // The existing read-only log book cannot be opened for writing, so the error is shown and its
    // bytes stay.
    machine.files.AddFile(kLogBook, "read-only log book", platform::attr::ReadOnly);

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{kQuestion, kError}));
    EXPECT_EQ(machine.files.Contents(kLogBook), "read-only log book");
}

// Books larger than the stream buffers: entries that straddle buffer
// boundaries come through whole and in order.
TEST_F(LogBookConversionTest, LargeBooksStreamThroughWhole) {
    std::string receive, send, expected = Header(400);
    for (int i = 0; i < 200; ++i) {
        // Each receive entry ties in time with its send entry and precedes it, giving numbers 2i +
        // 1 and 2i + 2. Each book holds 200 records of 919 bytes, 183800 bytes in all.
        const Entry r = At(i / 60, 2 * i, i % 60), s = At(i / 60, 2 * i + 1, i % 60);
        receive += OldEntry(r);
        send += OldEntry(s);
        expected += NewEntry(r, 2 * i + 1, false) + NewEntry(s, 2 * i + 2, true);
    }
    AddOldFile(kReceive, receive);
    AddOldFile(kSend, send);

    EXPECT_EQ(Run(), 400);

    ExpectFile(kLogBook, expected);
}

}  // namespace
}  // namespace kl::test
