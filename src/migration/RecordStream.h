// Passes over files of fixed-size records, a buffer of whole records at a
// time: memory stays the same whatever the size of the file, a file takes
// few system calls, and a record is converted where it was read and built
// where it is written, never copied on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/Platform.h"

namespace kl::migration {

// About the size of each stream's buffer: large enough for few system
// calls, small enough to stay in the processor's cache between the read of
// a buffer and its conversion.
inline constexpr std::size_t kStreamBufferBytes = 256 * 1024;

template <typename Record>
concept FixedRecord = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>;

// The whole records a stream's buffer holds.
template <FixedRecord Record>
inline constexpr std::size_t kRecordsPerBuffer = std::max<std::size_t>(1, kStreamBufferBytes / sizeof(Record));

// Fills `out` from `file` as far as the file goes and returns the bytes
// read: a short read is not the end, only a read of nothing is. Throws
// SystemError when a read fails.
std::size_t ReadFull(platform::InputFile& file, std::span<std::byte> out);

// The whole records of a file, in order; a trailing fragment is ignored.
template <FixedRecord Record>
class RecordReader {
public:
    explicit RecordReader(platform::InputFile& file)
        : file_(file), buffer_(std::make_unique_for_overwrite<Record[]>(kRecordsPerBuffer<Record>)) {}

    // The next record, valid until the next call; nullptr at the end of the
    // file. Throws SystemError when a read fails.
    const Record* Next() {
        if (at_ == held_ && !Refill()) return nullptr;
        return &buffer_[at_++];
    }

private:
    bool Refill() {
        if (ended_) return false;
        const std::span<std::byte> bytes = std::as_writable_bytes(std::span(buffer_.get(), kRecordsPerBuffer<Record>));
        const std::size_t read = ReadFull(file_, bytes);
        ended_ = read < bytes.size();
        held_ = read / sizeof(Record);
        at_ = 0;
        return held_ > 0;
    }

    platform::InputFile& file_;
    std::unique_ptr<Record[]> buffer_;
    std::size_t at_ = 0;
    std::size_t held_ = 0;
    bool ended_ = false;
};

// Appends records to a file through a buffer of whole records. Flush must
// be called at the end: what is still buffered when the object goes is
// dropped, since a write that fails during clean-up has nobody to report to.
template <FixedRecord Record>
class RecordWriter {
public:
    explicit RecordWriter(platform::OutputFile& file)
        : file_(file), buffer_(std::make_unique_for_overwrite<Record[]>(kRecordsPerBuffer<Record>)) {}

    // A new zero-filled record at the end of the file, to be filled before
    // the next call of Add or Flush.
    Record& Add() { return Slot() = Record{}; }
    void Append(const Record& record) { Slot() = record; }
    void Flush() {
        if (held_ == 0) return;
        file_.Write(std::as_bytes(std::span(buffer_.get(), held_)));
        held_ = 0;
    }

private:
    Record& Slot() {
        if (held_ == kRecordsPerBuffer<Record>) Flush();
        return buffer_[held_++];
    }

    platform::OutputFile& file_;
    std::unique_ptr<Record[]> buffer_;
    std::size_t held_ = 0;
};

// The number of whole records of `Record` a file of `fileBytes` holds.
template <FixedRecord Record>
std::uint64_t WholeRecords(std::uint64_t fileBytes) {
    return fileBytes / sizeof(Record);
}

}  // namespace kl::migration
