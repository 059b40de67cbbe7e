// Benchmark of the data conversions on real files of the host.
//
//   kl_migration_bench make-logs DIR RECORDS        two old log books of RECORDS entries each
//   kl_migration_bench make-phones DIR BOOKS ENTRIES BOOKS old phone books of ENTRIES entries
//   kl_migration_bench convert-logs DIR             DIR/old -> DIR/new
//   kl_migration_bench convert-phones DIR           DIR/old -> DIR/new
//
// The make commands lay out DIR/old as an earlier installation and DIR/new
// as the install folder; bench/run-migration times the convert commands.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PosixFileSystem.h"
#include "lang/Language.h"
#include "migration/LogBookConversion.h"
#include "migration/PhoneBookConversion.h"
#include "migration/RecordLayouts.h"
#include "migration/RecordStream.h"

namespace kl::bench {
namespace {

using namespace migration;

// The built-in language reads no file: a machine without profile files.
class NoProfiles : public platform::Profiles {
public:
    // Every lookup answers with its fallback, so the language keeps its built-in texts.
    std::string ReadString(std::string_view, std::string_view, std::string_view, std::string_view fallback) override {
        return std::string(fallback);
    }
    std::vector<platform::ProfileEntry> ReadSection(std::string_view, std::string_view) override { return {}; }
    std::string ReadWinIni(std::string_view, std::string_view, std::string_view fallback) override {
        return std::string(fallback);
    }
    // Writes and deletions change nothing and answer 5.
    std::uint32_t WriteWinIni(std::string_view, std::string_view, std::string_view) override { return 5; }
    std::uint32_t DeleteWinIni(std::string_view, std::string_view) override { return 5; }
    std::uint32_t DeleteEmptyWinIniSection(std::string_view) override { return 5; }
    std::optional<std::vector<platform::ProfileEntry>> ReadWinIniSection(std::string_view) override {
        return std::nullopt;
    }
    std::uint32_t DeleteWinIniSection(std::string_view) override { return 5; }
};

// Says Yes to every question; errors go to stderr.
class YesDialogs : public platform::Dialogs {
public:
    int ShowMessage(platform::DialogType type, std::string_view, std::string_view text,
                    std::span<const platform::DialogButton>) override {
        // Only errors are printed; the answer is mrYes whatever the buttons are.
        if (type == platform::DialogType::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return platform::mrYes;
    }
};

template <std::size_t W>
void Fill(ZText<W>& field, const std::string& text) {
    // At most W-1 bytes are copied, so the last byte of the field is never written; with W=16 a
    // 20-character text keeps its first 15.
    std::copy_n(text.begin(), std::min(text.size(), W - 1), field.bytes.begin());
}

// Entry `i` of a book: receive entries at even seconds, send entries at odd
// ones, so that the merge alternates between the books.
OldLogRecord LogEntry(std::uint32_t i, bool send) {
    // Receive entries get even seconds and send entries odd ones. For i=100000 receiving,
    // s=200000, which gives day 3, 07:33:20 in month 1.
    const std::uint32_t s = 2 * i + (send ? 1 : 0);
    OldLogRecord r{};
    r.year.Set(2003);
    r.month.Set(1 + s / (86400 * 28));
    r.day.Set(1 + s / 86400 % 28);
    r.hour.Set(s / 3600 % 24);
    r.minute.Set(s / 60 % 60);
    r.second.Set(s % 60);
    Fill(r.text1, "Document " + std::to_string(i));
    Fill(r.text2, "+7 495 123 45 67");
    Fill(r.text3, "Mirel Koralink");
    Fill(r.text8, "C:\\Koralink\\OUT\\fax" + std::to_string(i) + ".tif");
    // Every tenth entry, starting with entry 0, also carries a cover-page text.
    if (i % 10 == 0) Fill(r.text6, "Cover page " + std::to_string(i));
    // The state cycles through the low four bits of i, 0 to 15.
    r.state.Set(i & 0xF);
    return r;
}

OldPhoneRecord PhoneEntry(std::uint32_t i) {
    OldPhoneRecord r{};
    const std::string name = "Subscriber " + std::to_string(i);
    // text1 and picture start with a length byte instead of ending with a zero: "Subscriber 7" is
    // stored as 12 followed by its 12 characters.
    r.text1.bytes[0] = static_cast<std::uint8_t>(name.size());
    std::copy(name.begin(), name.end(), r.text1.bytes.begin() + 1);
    // Odd entries point at one picture and even entries at another.
    const std::string picture = i % 2 ? "C:\\Koralink\\kznak.bmp" : "C:\\Pictures\\p.bmp";
    r.picture.bytes[0] = static_cast<std::uint8_t>(picture.size());
    std::copy(picture.begin(), picture.end(), r.picture.bytes.begin() + 1);
    Fill(r.longText, "Notes about subscriber " + std::to_string(i));
    return r;
}

template <typename Record, typename Make>
void WriteBook(PosixFileSystem& files, const std::string& path, std::uint32_t records, Make make) {
    // The file is created or truncated. It is declared before the writer, so it outlives it, and
    // Flush runs while both are alive.
    const auto file = files.CreateFile(path);
    RecordWriter<Record> writer(*file);
    for (std::uint32_t i = 0; i < records; ++i) writer.Append(make(i));
    writer.Flush();
}

void LayOut(PosixFileSystem& files, const std::string& dir) {
    // Lays out both trees in one pass. The first folder that cannot be made throws with code 0.
    for (const char* folder : {"/old/service", "/old/spr", "/new/service", "/new/PhoneBooks"})
        if (!files.CreateDirectoryTree(dir + folder)) throw platform::SystemError(0, "cannot create " + dir + folder);
}

int Run(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s make-logs|make-phones|convert-logs|convert-phones DIR [N...]\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1], dir = argv[2];
    PosixFileSystem files;
    // make-logs needs exactly one count. With any other count it falls through the checks below
    // and ends at "unknown command" with status 2.
    if (command == "make-logs" && argc == 4) {
        // A count that is not a number reads as 0 and gives empty books.
        const auto n = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
        LayOut(files, dir);
        WriteBook<OldLogRecord>(files, dir + "/old/service/receive.klg", n, [](auto i) { return LogEntry(i, false); });
        WriteBook<OldLogRecord>(files, dir + "/old/service/send.klg", n, [](auto i) { return LogEntry(i, true); });
        return 0;
    }
    if (command == "make-phones" && argc == 5) {
        const auto books = std::strtoul(argv[3], nullptr, 10);
        const auto n = static_cast<std::uint32_t>(std::strtoul(argv[4], nullptr, 10));
        LayOut(files, dir);
        for (unsigned long b = 0; b < books; ++b)
            WriteBook<OldPhoneRecord>(files, dir + "/old/spr/book" + std::to_string(b) + ".klb", n, PhoneEntry);
        return 0;
    }
    // The profiles, dialogs and language are built only for the convert commands.
    NoProfiles profiles;
    YesDialogs dialogs;
    const lang::Language language(profiles);
    const ConversionContext context{files, dialogs, language, {}};
    if (command == "convert-logs") {
        const std::int32_t records = ConvertLogBooks(context, "4.0", dir + "/old", dir + "/new");
        std::printf("ReportRecords: %d\n", records);
        // Status 1 when the conversion reports no records or a negative count.
        return records > 0 ? 0 : 1;
    }
    if (command == "convert-phones") {
        ConvertPhoneBooks(context, "4.0", dir + "/old", dir + "/new");
        return 0;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}

}  // namespace
}  // namespace kl::bench

int main(int argc, char** argv) {
    try {
        // An exception from any command is printed on stderr and gives status 1.
        return kl::bench::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
