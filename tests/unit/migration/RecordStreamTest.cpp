#include "migration/RecordStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace kl::migration {
namespace {

// A file that hands out at most `chunk` bytes per read, as a pipe or a
// network share may, and can fail the read that starts at `failAt`.
class TrickleFile : public platform::InputFile {
public:
    TrickleFile(std::string bytes, std::size_t chunk, std::size_t failAt = std::string::npos)
        : bytes_(std::move(bytes)), chunk_(chunk), failAt_(failAt) {}
    std::size_t Read(std::span<std::byte> buffer) override {
        if (at_ >= failAt_) throw platform::SystemError(30, "read fault");
        const std::size_t n = std::min({buffer.size(), chunk_, bytes_.size() - at_});
        std::memcpy(buffer.data(), bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    std::string bytes_;
    std::size_t chunk_, failAt_, at_ = 0;
};

class StringFile : public platform::OutputFile {
public:
    void Write(std::span<const std::byte> bytes) override {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ++writes_;
    }
    std::string bytes_;
    int writes_ = 0;
};

struct Record7 {
    std::array<char, 7> bytes;
};

std::string Pattern(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + i % 23);
    return s;
}

// Whatever the size of each read, the records come out whole and in order,
// and a trailing fragment is dropped.
TEST(RecordReader, ShortReadsAreNotTheEnd) {
    const std::string bytes = Pattern(7 * 20000 + 5);
    for (std::size_t chunk : {std::size_t{1}, std::size_t{6}, std::size_t{7}, std::size_t{4099}, kStreamBufferBytes}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        TrickleFile file(bytes, chunk);
        RecordReader<Record7> reader(file);
        std::string read;
        while (const Record7* record = reader.Next()) read.append(record->bytes.data(), record->bytes.size());
        EXPECT_TRUE(read == bytes.substr(0, 7 * 20000));
    }
}

// A failed read reaches the caller once the buffers filled before it have
// been handed out.
TEST(RecordReader, AReadErrorReachesTheCaller) {
    const std::size_t bufferBytes = 7 * kRecordsPerBuffer<Record7>;
    TrickleFile file(Pattern(2 * bufferBytes), 700, bufferBytes);
    RecordReader<Record7> reader(file);
    std::size_t whole = 0;
    EXPECT_THROW(while (reader.Next())++ whole, platform::SystemError);
    EXPECT_EQ(whole, kRecordsPerBuffer<Record7>);
}

// A file the machine maps: each view is a copy of the bytes asked for, so a
// record read from a view released since shows up under the sanitizers. It
// counts the views alive at once, fails the view that starts at `failAt`,
// and refuses plain reads.
class MappedFile : public platform::InputFile {
public:
    explicit MappedFile(std::string bytes, std::uint64_t failAt = std::string::npos)
        : bytes_(std::move(bytes)), failAt_(failAt) {}
    std::size_t Read(std::span<std::byte>) override { throw std::logic_error("a mapped file is never read"); }
    std::uint64_t Size() const override { return bytes_.size(); }
    std::unique_ptr<platform::FileView> Map(std::uint64_t offset, std::size_t length) override {
        if (offset >= failAt_) throw platform::SystemError(30, "map fault");
        const std::size_t from = std::min<std::size_t>(offset, bytes_.size());
        return std::make_unique<View>(*this, bytes_.substr(from, length));
    }
    int mostAlive_ = 0;

private:
    class View : public platform::FileView {
    public:
        View(MappedFile& file, std::string bytes) : file_(file), bytes_(std::move(bytes)) {
            file_.mostAlive_ = std::max(file_.mostAlive_, ++file_.alive_);
        }
        ~View() override { --file_.alive_; }
        std::span<const std::byte> Bytes() const override { return std::as_bytes(std::span(bytes_)); }

    private:
        MappedFile& file_;
        std::string bytes_;
    };

    std::string bytes_;
    std::uint64_t failAt_;
    int alive_ = 0;
};

// A mapped file is walked view by view, one view at a time: its records
// come out whole and in order, a trailing fragment is dropped, and nothing
// is read into a buffer.
TEST(RecordReader, WalksAMappedFileViewByView) {
    const std::size_t viewBytes = 7 * kRecordsPerBuffer<Record7>;
    for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{7}, viewBytes, 3 * viewBytes + 12}) {
        SCOPED_TRACE("size " + std::to_string(size));
        const std::string bytes = Pattern(size);
        MappedFile file(bytes);
        RecordReader<Record7> reader(file);
        std::string read;
        while (const Record7* record = reader.Next()) read.append(record->bytes.data(), record->bytes.size());
        EXPECT_TRUE(read == bytes.substr(0, size - size % 7));
        EXPECT_EQ(file.mostAlive_, 1);
    }
}

// A failed mapping reaches the caller once the views before it have been
// handed out.
TEST(RecordReader, AMappingErrorReachesTheCaller) {
    const std::size_t viewBytes = 7 * kRecordsPerBuffer<Record7>;
    MappedFile file(Pattern(3 * viewBytes), 2 * viewBytes);
    RecordReader<Record7> reader(file);
    std::size_t whole = 0;
    EXPECT_THROW(while (reader.Next())++ whole, platform::SystemError);
    EXPECT_EQ(whole, 2 * kRecordsPerBuffer<Record7>);
}

// Records come out in order across many buffers, in a few large writes
// rather than one per record; a record handed out by Add starts zero-filled
// even where its place in the buffer held an earlier record.
TEST(RecordWriter, KeepsOrderAcrossBuffersAndZeroFills) {
    StringFile file;
    RecordWriter<Record7> writer(file);
    const std::size_t records = 3 * kRecordsPerWrite<Record7> + 5;
    const std::string pattern = Pattern(7 * records);
    std::string expected;
    for (std::size_t i = 0; i < records; ++i) {
        Record7 record;
        std::memcpy(record.bytes.data(), pattern.data() + 7 * i, 7);
        if (i % 2 == 0) {
            writer.Append(record);
            expected.append(record.bytes.data(), 7);
        } else {
            Record7& added = writer.Add();
            EXPECT_EQ(added.bytes, (std::array<char, 7>{})) << "record " << i;
            added.bytes[0] = record.bytes[0];
            expected += record.bytes[0];
            expected.append(6, '\0');
        }
    }
    writer.Flush();
    EXPECT_TRUE(file.bytes_ == expected);
    EXPECT_EQ(file.writes_, 4);
}

}  // namespace
}  // namespace kl::migration
