// The real machine's own file copy against the copy it replaces, the
// system's CopyFileW (with a read-only or hidden destination refused first,
// as Windows refuses it): one table of cases, each run on both in folders of
// their own, and everything the program can see afterwards compared.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "World.h"
#include "platform/win32/Win32FileCopy.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/WideText.h"

namespace kl::contract {
namespace {

namespace attr = platform::attr;
using win32::Widen;

// A time of last change no copy made today can have by chance.
constexpr FILETIME kOldTime{0x5F3E0000u, 0x01C08D9Au};  // early 2001

// Where the copy is sent: nowhere yet, onto a file already there, under a folder never created,
// onto a folder of the same name, or onto the source path itself.
enum class Target { Absent, Present, InMissingFolder, Folder, TheSourceItself };

struct Row {
    const char* what;
    std::optional<std::string> source;  // no value: no source file
    // Zero leaves the source's attributes as PutFile made them; any other value is set after the
    // source's time is stamped.
    std::uint32_t sourceAttributes;
    Target target;
    std::uint32_t targetAttributes;  // of a present target
    bool failIfExists;
    bool copies;  // what both should answer
};

// What the program can see after a copy.
struct Outcome {
    bool ok = false;
    // Zero on success, so whatever the last error holds after a successful copy cannot make two
    // outcomes differ.
    DWORD error = 0;  // when not ok
    std::optional<std::string> target;
    DWORD targetAttributes = INVALID_FILE_ATTRIBUTES;
    // True only when the target's last-write time equals the old stamp put on the source, so a
    // target left in place or written afresh shows false.
    bool keepsSourceTime = false;
    std::optional<std::string> source;

    bool operator==(const Outcome&) const = default;
};

// Prints sizes instead of contents, so a failing row with the three-megabyte source stays
// readable.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{ok " << o.ok << ", error " << o.error << ", target "
               << (o.target ? std::to_string(o.target->size()) + " bytes" : "none") << ", attributes 0x" << std::hex
               << o.targetAttributes << std::dec << ", source time kept " << o.keepsSourceTime << ", source "
               << (o.source ? std::to_string(o.source->size()) + " bytes" : "none") << "}";
}

// Reads a whole file, or gives nothing when the file cannot be opened for reading, as for a
// missing file or a folder. The string is cut to the bytes actually read.
std::optional<std::string> Bytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

std::optional<FILETIME> LastWrite(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return data.ftLastWriteTime;
}

using Copy = std::function<bool(const std::wstring& from, const std::wstring& to, bool failIfExists)>;

// Lays out the row's files in a world of its own, copies, and looks.
Outcome CopyAndLook(const Row& row, const Copy& copy) {
    // Each call gets a world of its own, so the system's copy and the own copy of a row never meet
    // each other's files.
    const std::unique_ptr<World> world = MakeRealWorld();
    const std::wstring from = Widen(world->PathOf("source.dat"));
    if (row.source) {
        world->PutFile("source.dat", *row.source);
        // The source gets the old time, so a target bearing that time can only have taken it from
        // the source.
        const HANDLE file = CreateFileW(from.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(file, nullptr, nullptr, &kOldTime);
        CloseHandle(file);
        if (row.sourceAttributes) world->SetAttributes("source.dat", row.sourceAttributes);
    }
    std::wstring to = Widen(world->PathOf("target.dat"));
    switch (row.target) {
        case Target::Absent:
            break;
        case Target::Present:
            world->PutFile("target.dat", "old contents");
            if (row.targetAttributes) world->SetAttributes("target.dat", row.targetAttributes);
            break;
        case Target::InMissingFolder:
            to = Widen(world->PathOf("absent\\target.dat"));
            break;
        case Target::Folder:
            world->PutFolder("target.dat");
            break;
        case Target::TheSourceItself:
            to = from;
            break;
    }

    Outcome outcome;
    // The last error is preset before the copy. A failure that sets no error of its own then shows
    // this value, and the system's copy has to match it.
    SetLastError(0xDEAD);
    outcome.ok = copy(from, to, row.failIfExists);
    outcome.error = outcome.ok ? 0 : GetLastError();
    // Everything is read after the copy, the source too, so a copy that alters or removes its
    // source also differs.
    outcome.target = Bytes(to);
    outcome.targetAttributes = GetFileAttributesW(to.c_str());
    const auto targetTime = LastWrite(to);
    outcome.keepsSourceTime = targetTime && CompareFileTime(&*targetTime, &kOldTime) == 0;
    outcome.source = Bytes(from);
    return outcome;
}

bool SystemCopy(const std::wstring& from, const std::wstring& to, bool failIfExists) {
    // The refusal comes before CopyFileW is asked, so rows 4 to 6 fail with ERROR_ACCESS_DENIED.
    // Row 6 gets that code too, even though it is also told to keep an existing file.
    if (win32::RefusesReplacement(to)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return CopyFileW(from.c_str(), to.c_str(), failIfExists) != 0;
}

// 3 MiB and 5 bytes whose values vary with position and shift every 4096 bytes. With 1 MiB pieces
// this makes three full pieces and one of five bytes, and (3145733 + 1048575) >> 20 = 4 reports.
const std::string kLarge = [] {
    std::string bytes(3 * 1024 * 1024 + 5, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
    return bytes;
}();

// The numbers in front of the rows are the ones the failure messages name. The copies field is
// checked against the system's copy.
const Row kRows[] = {
    /* 0 */ {"new file", "new contents", 0, Target::Absent, 0, false, true},
    /* 1 */ {"existing file replaced", "new contents", 0, Target::Present, 0, false, true},
    /* 2 */ {"existing file kept when told", "new contents", 0, Target::Present, 0, true, false},
    /* 3 */ {"new file when told to keep one", "new contents", 0, Target::Absent, 0, true, true},
    /* 4 */ {"read-only target", "new contents", 0, Target::Present, attr::ReadOnly, false, false},
    /* 5 */ {"hidden target", "new contents", 0, Target::Present, attr::Hidden, false, false},
    /* 6 */ {"read-only target, told to keep", "new contents", 0, Target::Present, attr::ReadOnly, true, false},
    /* 7 */ {"read-only source", "new contents", attr::ReadOnly, Target::Absent, 0, false, true},
    /* 8 */ {"missing source", std::nullopt, 0, Target::Absent, 0, false, false},
    /* 9 */ {"missing folder", "new contents", 0, Target::InMissingFolder, 0, false, false},
    /* 10 */ {"a folder in the way", "new contents", 0, Target::Folder, 0, false, false},
    /* 11 */ {"onto itself", "new contents", 0, Target::TheSourceItself, 0, false, false},
    /* 12 */ {"empty file", "", 0, Target::Present, 0, false, true},
    /* 13 */ {"several pieces", kLarge, 0, Target::Present, 0, false, true},
};

// The system's outcome is taken first and must agree with the row's copies field. Only then is the
// own copy held to that outcome, field by field.
TEST(CopyFileContract, TheOwnCopyLeavesWhatTheSystemsCopyLeaves) {
    win32::Win32FileSystem files;
    const Copy own = [&](const std::wstring& from, const std::wstring& to, bool failIfExists) {
        return files.CopyFileTo(win32::Narrow(from), win32::Narrow(to), failIfExists);
    };
    for (std::size_t row = 0; row < std::size(kRows); ++row) {
        const Outcome expected = CopyAndLook(kRows[row], SystemCopy);
        EXPECT_EQ(expected.ok, kRows[row].copies) << "row " << row << " (" << kRows[row].what << "): " << expected;
        EXPECT_EQ(CopyAndLook(kRows[row], own), expected) << "row " << row << " (" << kRows[row].what << ")";
    }
}

// Besides matching the system's outcome, a successful copy must report the source's size. Its
// running total must never fall, must end at that size and must come once per started MiB.
TEST(CopyFileContract, TheCopyWithProgressTellsEachPieceAndTheSize) {
    win32::Win32FileSystem files;
    for (std::size_t row = 0; row < std::size(kRows); ++row) {
        std::vector<std::uint64_t> told;
        std::optional<std::uint64_t> size;
        const Copy withProgress = [&](const std::wstring& from, const std::wstring& to, bool failIfExists) {
            const std::optional<platform::EntryFacts> copied = files.CopyFileWithProgress(
                win32::Narrow(from), win32::Narrow(to), failIfExists,
                [&](std::uint64_t bytes, std::span<const std::byte>) { told.push_back(bytes); });
            if (copied) size = copied->size;
            return copied.has_value();
        };
        const Outcome expected = CopyAndLook(kRows[row], SystemCopy);
        EXPECT_EQ(CopyAndLook(kRows[row], withProgress), expected) << "row " << row << " (" << kRows[row].what << ")";
        // size is set only by a successful copy, so failed rows are checked by their outcome
        // alone.
        if (!size) continue;
        EXPECT_EQ(*size, kRows[row].source->size()) << "row " << row;
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << "row " << row;
        EXPECT_EQ(told.empty() ? 0 : told.back(), *size) << "row " << row;
        // For the empty file of row 12 the count is (0 + 1048575) >> 20 = 0, which matches no
        // reports, and the last-report check falls back to 0. A 12-byte source gives one report.
        EXPECT_EQ(told.size(), (*size + (1u << 20) - 1) >> 20) << "row " << row << ": one report per piece";
    }
}

}  // namespace
}  // namespace kl::contract
