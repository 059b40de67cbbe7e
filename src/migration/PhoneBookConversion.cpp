/*
 * Converts each old phone book under PrevPath\spr into a new .bkl file. ConvertPhoneBooks finds
 * the *.klb files, asks the user once, then calls ConvertPhoneBookFile for each in the order Find
 * returned them. That function writes a header built by MakeHeader, then reads the old records one
 * at a time and appends one new record for each through ConvertPhoneRecord. ConvertPhoneRecord
 * copies every text into a field at least as wide and leaves out the stock picture.
 */
#include "migration/PhoneBookConversion.h"

#include <algorithm>
#include <memory>

#include "migration/RecordLayouts.h"
#include "migration/RecordStream.h"
#include "text/Path.h"

namespace kl::migration {
namespace {

// The picture every old entry was given when it had none of its own; it
// is not carried over.
constexpr std::string_view kStockPicture = "kznak.bmp";

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    // Only ASCII A to Z are folded; every other byte of the code page must match exactly.
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

template <std::size_t W>
std::string_view TextOf(const PText<W>& field) {
    // Skips the length byte; Length is capped at the capacity, so the view never reaches past the
    // field.
    return {reinterpret_cast<const char*>(field.bytes.data()) + 1, field.Length()};
}

// True when the file-name part of `picture` (what follows its last backslash
// or colon) is the stock picture: only the end of the text needs looking at.
bool IsStockPicture(std::string_view picture) {
    if (picture.size() < kStockPicture.size()) return false;
    // Example: "C:\kl\kznak.bmp" has 15 characters and the stock name has 9, so cut is 6. Since
    // picture[5] is a backslash, the tail is compared and matches. "xkznak.bmp" gives cut 1 with
    // 'x' before it, so it is false.
    const std::size_t cut = picture.size() - kStockPicture.size();
    return (cut == 0 || picture[cut - 1] == '\\' || picture[cut - 1] == ':') &&
           EqualsAsciiNoCase(picture.substr(cut), kStockPicture);
}

PhoneHeader MakeHeader(std::string_view ansiInstallDir) {
    PhoneHeader header{};
    header.fontName.Assign("MS Sans Serif");
    header.value129.Set(8);
    header.value512.Set(32);
    header.colour.Set(0x00FFFFFF);
    // Assign keeps at most 255 characters, the backslash included.
    header.folder.Assign(std::string(ansiInstallDir) + '\\');
    header.values1036.bytes.fill(100);
    return header;
}

// Fills the zero-filled `record` from `old`.
void ConvertPhoneRecord(const OldPhoneRecord& old, PhoneRecord& record) {
    CopyText(old.text1, record.text1);
    CopyText(old.text2, record.text2);
    CopyText(old.text3, record.text3);
    CopyText(old.text4, record.text4);
    CopyText(old.text5, record.text5);
    CopyText(old.text6, record.text6);
    CopyText(old.text7, record.text7);
    record.byte1 = old.byte1;
    record.byte2 = old.byte2;
    // When the picture is the stock one, the new picture stays zero-filled, an empty text.
    if (!IsStockPicture(TextOf(old.picture))) CopyText(old.picture, record.picture);
    CopyText(old.longText, record.longText);
    CopyText(old.text8, record.text8);
    CopyText(old.text9, record.text9);
    CopyText(old.text10, record.text10);
    record.num1 = old.num1;
    record.num2 = old.num2;
}

}  // namespace

void ConvertPhoneBookFile(platform::FileSystem& files, std::string_view name, std::string_view prevPath,
                          std::string_view installDir) {
    // Example: "main.klb" gives "main". With no '.', find returns npos and the whole name is kept.
    const std::string_view base = name.substr(0, name.find('.'));
    const std::unique_ptr<platform::InputFile> oldFile =
        files.OpenRead(text::JoinPath(text::JoinPath(prevPath, "spr"), name));
    const std::string newPath = text::JoinPath(text::JoinPath(installDir, "PhoneBooks"), std::string(base) + ".bkl");
    // The header and the records are written inside the callback, so any error removes the partly
    // written .bkl file.
    WriteNewFile(files, newPath, [&](platform::OutputFile& file) {
        const PhoneHeader header = MakeHeader(files.ToAnsi(installDir));
        file.Write(std::as_bytes(std::span(&header, 1)));
        RecordReader<OldPhoneRecord> reader(*oldFile);
        RecordWriter<PhoneRecord> writer(file);
        while (const OldPhoneRecord* old = reader.Next()) ConvertPhoneRecord(*old, writer.Add());
        // Flushes inside the callback, so a failing write still removes the new file.
        writer.Flush();
    });
}

void ConvertPhoneBooks(const ConversionContext& context, std::string_view prevVersion, std::string_view prevPath,
                       std::string_view installDir) {
    if (!IsVersion4(prevVersion)) return;
    const std::vector<platform::FoundEntry> found =
        context.files.Find(text::JoinPath(text::JoinPath(prevPath, "spr"), "*.klb"));
    // With no old books, the user is not asked anything.
    if (found.empty()) return;
    if (!AskToConvert(context,
                      "Обнаружен(ы) справочник(и) в старом формате. Конвертировать в новый формат для "
                      "дальнейшего использования?",
                      "cConvertPhoneBook"))
        return;
    ShowConversionStatus(context, "Конвертация справочников", "cConvertingPhoneBook");
    for (const platform::FoundEntry& entry : found) {
        // A SystemError stops the whole loop after a single report: books already converted stay,
        // and later entries of `found` are not tried.
        try {
            ConvertPhoneBookFile(context.files, entry.name, prevPath, installDir);
        } catch (const platform::SystemError&) {
            ReportConversionFailure(context, "Ошибка при конвертации справочника в новый формат.",
                                    "cErrorConvertPhoneBook");
            return;
        }
    }
}

}  // namespace kl::migration
