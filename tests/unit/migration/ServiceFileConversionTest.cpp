/*
 * Tests migration::ConvertServiceFiles, which turns each whole 44-byte record of the old service
 * file in the install folder into a 60-byte record of the new file and removes the old file. The
 * new record is the old 44 bytes followed by four FF bytes and twelve zeros. A run that works
 * shows no dialog and no status. A failed read, write or create shows one error dialog and leaves
 * the old file as it was.
 */
#include "migration/ServiceFileConversion.h"

#include "ConversionFixture.h"

namespace kl::test {
namespace {

// Under C:\New, the install folder of these tests; the same name under C:\Old is not looked at.
constexpr const char* kOld = "C:\\New\\service\\korlnk1.kls";
constexpr const char* kNew = "C:\\New\\service\\korlnk3.kls";

// An old record: a block of 36 bytes, then 16, 8, 8 and 32 bits.
std::string OldRecord(int tag) {
    // 36 + 2 + 1 + 1 + 4 = 44 bytes.
    RecordBytes r(44);
    r.Raw(0, "block " + std::to_string(tag));
    r.U16(36, static_cast<std::uint16_t>(0xA000 + tag)).U8(38, 0xB1).U8(39, 0xC2).U32(40, 0xD0000000u + tag);
    return r;
}

// The new record: the old 44 bytes, then FF FF FF FF, then 12 zero bytes.
std::string NewRecord(int tag) { return OldRecord(tag) + std::string(4, '\xFF') + std::string(12, '\0'); }

class ServiceFileConversionTest : public ConversionTest {
protected:
    void Run() { migration::ConvertServiceFiles(context, kInstall); }
};

TEST_F(ServiceFileConversionTest, ConvertsEveryWholeRecordAndRemovesTheOldFile) {
    struct Row {
        const char* name;
        std::string old;
        std::string expected;
    } rows[] = {
        {"three records", OldRecord(1) + OldRecord(2) + OldRecord(3), NewRecord(1) + NewRecord(2) + NewRecord(3)},
        {"100 bytes: a 12-byte remainder", OldRecord(1) + OldRecord(2) + std::string(12, 'r'),
         NewRecord(1) + NewRecord(2)},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        scene.machine.files.AddFile(kOld, row.old);
        // An existing new file is replaced, even by an empty one when the old file is empty.
        scene.machine.files.AddFile(kNew, "an earlier service file that is replaced");

        migration::ConvertServiceFiles(scene.context, kInstall);

        scene.ExpectFile(kNew, row.expected);
        EXPECT_FALSE(scene.machine.files.Has(kOld));
        EXPECT_TRUE(scene.machine.dialogs.Shown().empty());
        EXPECT_TRUE(scene.statuses.empty());
    }
}

TEST_F(ServiceFileConversionTest, LooksOnlyInTheInstallFolder) {
    // Only the install folder is searched, so this file yields no new one.
    AddOldFile("C:\\Old\\service\\korlnk1.kls", OldRecord(1));

    Run();

    EXPECT_FALSE(machine.files.Has(kNew));
    ExpectOldFilesUnchanged();
}

// Records that straddle the stream buffers come through whole and in order.
TEST_F(ServiceFileConversionTest, ALargeFileStreamsThroughWhole) {
    std::string old, expected;
    // 5000 × 44 = 220000 old bytes become 5000 × 60 = 300000 new ones.
    for (int i = 0; i < 5000; ++i) {
        old += OldRecord(i);
        expected += NewRecord(i);
    }
    machine.files.AddFile(kOld, old);

    Run();

    ExpectFile(kNew, expected);
}

TEST_F(ServiceFileConversionTest, AFailureKeepsTheOldFile) {
    struct Row {
        const char* name;
        std::function<void(MemoryFileSystem&)> fail;
    } rows[] = {
        {"a write fails", [](MemoryFileSystem& f) { f.FailWriteNumber(1); }},
        {"a read fails", [](MemoryFileSystem& f) { f.FailReadNumber(1); }},
        {"the new file cannot be created", [](MemoryFileSystem& f) { f.AddFile(kNew, "", platform::attr::ReadOnly); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ConversionScene scene;
        scene.AddOldFile(kOld, OldRecord(1) + OldRecord(2));
        row.fail(scene.machine.files);

        migration::ConvertServiceFiles(scene.context, kInstall);

        ASSERT_EQ(scene.machine.dialogs.Shown().size(), 1u);
        const ShownDialog& error = scene.machine.dialogs.Shown()[0];
        EXPECT_EQ(error.type, platform::DialogType::Error);
        EXPECT_EQ(error.title, "Error");
        EXPECT_EQ(error.text, "Ошибка при конвертации журнала в новый формат.");
        // The old file stays and is not removed on failure.
        scene.ExpectOldFilesUnchanged();
    }
}

}  // namespace
}  // namespace kl::test
