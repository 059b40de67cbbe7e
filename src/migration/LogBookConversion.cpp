#include "migration/LogBookConversion.h"

#include <array>
#include <memory>

#include "text/Path.h"

namespace kl::migration {
namespace {

constexpr std::uint16_t kSentItem = 16;
constexpr std::uint16_t kSecondText = 32;

bool IsLeapYear(std::uint32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::uint32_t DaysInMonth(std::uint32_t year, std::uint32_t month) {
    constexpr std::array<std::uint32_t, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The point in time of an old entry, for the merge, as one number that
// orders as the times do; throws ConversionError when the fields do not
// form a calendar date and a time of day.
std::uint64_t TimeOf(const OldLogRecord& old) {
    const std::uint64_t year = old.year.Get(), month = old.month.Get(), day = old.day.Get();
    const std::uint64_t hour = old.hour.Get(), minute = old.minute.Get(), second = old.second.Get();
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= DaysInMonth(static_cast<std::uint32_t>(year), static_cast<std::uint32_t>(month)) &&
                       hour < 24 && minute < 60 && second < 60;
    if (!valid) throw ConversionError("An old log book holds an entry with an invalid date or time.");
    return (((((year << 4 | month) << 5 | day) << 5 | hour) << 6 | minute) << 6) | second;
}

// One old book: its file, if it exists, and the entry read next with its
// time, worked out once when the merge first needs it.
class OldBook {
public:
    OldBook(platform::FileSystem& files, const std::string& path, bool fromSendBook) : fromSendBook_(fromSendBook) {
        if (!files.FileExists(path)) return;
        file_ = files.OpenRead(path);
        reader_ = std::make_unique<RecordReader<OldLogRecord>>(*file_);
    }

    std::uint64_t Records() const { return file_ ? WholeRecords<OldLogRecord>(file_->Size()) : 0; }
    bool FromSendBook() const { return fromSendBook_; }
    // Reads the next entry; false at the end of the book.
    bool Advance() {
        entry_ = reader_ ? reader_->Next() : nullptr;
        timed_ = false;
        return entry_ != nullptr;
    }
    bool Holds() const { return entry_ != nullptr; }
    const OldLogRecord& Entry() const { return *entry_; }
    std::uint64_t Time() {
        if (!timed_) time_ = TimeOf(*entry_);
        timed_ = true;
        return time_;
    }

private:
    bool fromSendBook_;
    std::unique_ptr<platform::InputFile> file_;
    std::unique_ptr<RecordReader<OldLogRecord>> reader_;
    const OldLogRecord* entry_ = nullptr;
    std::uint64_t time_ = 0;
    bool timed_ = false;
};

// Writes the log book: the header with the final count of numbered entries,
// then the entries of both books merged by time, the received entry first
// at equal times. Returns the count.
std::uint32_t WriteLogBook(platform::OutputFile& file, OldBook& receive, OldBook& send) {
    const std::uint64_t expected = receive.Records() + send.Records();
    LogHeader header{};
    header.entryCount.Set(static_cast<std::uint32_t>(expected));
    header.marker.Set(1);
    file.Write(std::as_bytes(std::span(&header, 1)));

    RecordWriter<LogRecord> logBook(file);

    std::uint32_t count = 0;
    receive.Advance();
    send.Advance();
    while (receive.Holds() || send.Holds()) {
        OldBook& taken = !send.Holds()                   ? receive
                         : !receive.Holds()              ? send
                         : receive.Time() <= send.Time() ? receive
                                                         : send;
        ConvertLogRecord(taken.Entry(), taken.FromSendBook(), logBook).entryNumber.Set(++count);
        taken.Advance();
    }
    // The count in the header was taken from the sizes of the old books.
    if (count != expected) throw ConversionError("An old log book changed while it was converted.");
    logBook.Flush();
    return count;
}

// Fills the zero-filled `record` from `old`, the first text in place.
void FillLogRecord(const OldLogRecord& old, bool fromSendBook, LogRecord& record) {
    CopyText(old.text2, record.text2);
    CopyText(old.text3, record.text3);
    CopyText(old.text8, record.text8);
    CopyText(old.text1, record.text1);
    CopyText(old.text9, record.text9);
    record.num3 = old.num3;
    record.num4 = old.num4;
    record.num5 = old.num5;
    record.year = old.year;
    record.month = old.month;
    record.day = old.day;
    record.hour = old.hour;
    record.minute = old.minute;
    record.second = old.second;
    record.num1 = old.num1;
    record.num2 = old.num2;
    if (old.bytePairHigh != 0) {
        record.pairFirst.Set(old.bytePairHigh);
        record.pairSecond.Set(old.bytePairLow);
    } else {
        record.pairFirst.Set(old.bytePairLow);
    }
    record.long1 = old.long1;
    record.long2 = old.long2;
    record.state.Set((old.state.Get() + (fromSendBook ? kSentItem : 0)) & 0xFFFF);
    CopyText(old.text4, record.text4);
    CopyText(old.text5, record.text5);
    CopyText(old.text7, record.text7);
}

}  // namespace

LogRecord& ConvertLogRecord(const OldLogRecord& old, bool fromSendBook, RecordWriter<LogRecord>& logBook) {
    LogRecord& record = logBook.Add();
    FillLogRecord(old, fromSendBook, record);
    if (old.text6.Empty()) return record;

    LogRecord& second = logBook.Add();
    FillLogRecord(old, fromSendBook, second);
    second.text1 = {};
    CopyText(old.text6, second.text1);
    second.state.Set((second.state.Get() + kSecondText) & 0xFFFF);
    return second;
}

std::int32_t ConvertLogBooks(const ConversionContext& context, std::string_view prevVersion, std::string_view prevPath,
                             std::string_view installDir) {
    if (!IsVersion4(prevVersion)) return 0;
    const std::string oldFolder = text::JoinPath(prevPath, "service");
    const std::string receivePath = text::JoinPath(oldFolder, "receive.klg");
    const std::string sendPath = text::JoinPath(oldFolder, "send.klg");
    if (!context.files.FileExists(receivePath) && !context.files.FileExists(sendPath)) return 0;
    if (!AskToConvert(context,
                      "Обнаружен журнал в старом формате. Конвертировать его в новый формат для "
                      "дальнейшего использования?",
                      "cConverLogBook"))
        return 0;
    ShowConversionStatus(context, "Конвертация журнала", "cConvertingLogBook");

    const std::string newFolder = text::JoinPath(installDir, "service");
    try {
        OldBook receive(context.files, receivePath, false);
        OldBook send(context.files, sendPath, true);
        std::uint32_t count = 0;
        WriteNewFile(context.files, text::JoinPath(newFolder, "logbook.klg"),
                     [&](platform::OutputFile& file) { count = WriteLogBook(file, receive, send); });
        return static_cast<std::int32_t>(count);
    } catch (const platform::SystemError&) {
    } catch (const ConversionError&) {
    }
    ReportConversionFailure(context, "Ошибка при конвертации журнала в новый формат.", "cErrorConvertLogBook");
    context.files.RemoveFile(text::JoinPath(newFolder, "journal.klg"));
    return 0;
}

}  // namespace kl::migration
