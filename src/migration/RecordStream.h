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

// About the size of a reader's buffer and of each view of a mapped file:
// large enough for few system calls, small enough to stay in the
// processor's cache between the reading in of a view or buffer and its
// conversion.
inline constexpr std::size_t kStreamBufferBytes = 1024 * 1024;

// About the size of a writer's buffer, and so of each of its writes: half a
// reader's, so that the records built in it are still in the processor's
// cache, beside the view they were made from, when the system copies them
// out; it is refilled while its lines are still there too.
inline constexpr std::size_t kWriteBufferBytes = 512 * 1024;

template <typename Record>
concept FixedRecord = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record> &&
                      alignof(Record) == 1;  // a record lies in a file, and in a view of it, at any byte

// The whole records a stream's buffer holds.
template <FixedRecord Record>
inline constexpr std::size_t kRecordsPerBuffer = std::max<std::size_t>(1, kStreamBufferBytes / sizeof(Record));

// The whole records a writer's buffer holds.
template <FixedRecord Record>
inline constexpr std::size_t kRecordsPerWrite = std::max<std::size_t>(1, kWriteBufferBytes / sizeof(Record));

// Fills `out` from `file` as far as the file goes and returns the bytes
// read: a short read is not the end, only a read of nothing is. Throws
// SystemError when a read fails.
std::size_t ReadFull(platform::InputFile& file, std::span<std::byte> out);

// The whole records of a file, in order; a trailing fragment is ignored.
// A file the machine can map is walked through views of a buffer's size,
// each unmapped before the next is mapped: its records are converted where
// they lie in the system's cache, with no copy into a buffer of ours. Any
// other file is read into a buffer.
template <FixedRecord Record>
class RecordReader {
public:
    explicit RecordReader(platform::InputFile& file) : file_(file) {}

    // The next record, valid until the next call; nullptr at the end of the
    // file. Throws SystemError when a read or a mapping fails.
    const Record* Next() {
        if (at_ == held_ && !Refill()) return nullptr;
        FetchAhead();
        return &records_[at_++];
    }

private:
    // How far ahead of the record handed out the processor is asked to
    // fetch the bytes of a view: they are not in its cache yet, and a view's
    // pages are not one stream the processor follows by itself, so without
    // this the first read of each field waits for memory.
    static constexpr std::size_t kFetchAheadBytes = 2048;
    static constexpr std::size_t kCacheLineBytes = 64;

    // Asks for the lines up to kFetchAheadBytes past the record about to be
    // handed out, each line once.
    void FetchAhead() {
        const auto* const bytes = reinterpret_cast<const char*>(records_);
        const std::size_t wanted = std::min((at_ + 1) * sizeof(Record) + kFetchAheadBytes, held_ * sizeof(Record));
        for (; fetched_ < wanted; fetched_ += kCacheLineBytes) __builtin_prefetch(bytes + fetched_);
    }

    static constexpr std::size_t kWindowBytes = kRecordsPerBuffer<Record> * sizeof(Record);

    bool Refill() {
        if (ended_) return false;
        at_ = 0;
        if (!buffer_ && MapNext()) return held_ > 0;
        if (!buffer_) buffer_ = std::make_unique_for_overwrite<Record[]>(kRecordsPerBuffer<Record>);
        Take(buffer_.get(),
             ReadFull(file_, std::as_writable_bytes(std::span(buffer_.get(), kRecordsPerBuffer<Record>))));
        return held_ > 0;
    }

    // Maps the view after the records handed out so far; false when the
    // file cannot be mapped.
    bool MapNext() {
        view_.reset();
        view_ = file_.Map(mapped_, kWindowBytes);
        if (!view_) return false;
        const std::span<const std::byte> bytes = view_->Bytes();
        Take(reinterpret_cast<const Record*>(bytes.data()), bytes.size());
        mapped_ += held_ * sizeof(Record);
        return true;
    }

    void Take(const Record* records, std::size_t bytes) {
        records_ = records;
        fetched_ = 0;
        held_ = bytes / sizeof(Record);
        ended_ = bytes < kWindowBytes;
    }

    platform::InputFile& file_;
    std::unique_ptr<platform::FileView> view_;
    std::uint64_t mapped_ = 0;
    std::unique_ptr<Record[]> buffer_;
    const Record* records_ = nullptr;
    std::size_t at_ = 0;
    std::size_t held_ = 0;
    std::size_t fetched_ = 0;  // the bytes of the records asked for so far
    bool ended_ = false;
};

// Appends records to a file through a buffer of whole records. Flush must
// be called at the end: what is still buffered when the object goes is
// dropped, since a write that fails during clean-up has nobody to report to.
template <FixedRecord Record>
class RecordWriter {
public:
    explicit RecordWriter(platform::OutputFile& file)
        : file_(file), buffer_(std::make_unique_for_overwrite<Record[]>(kRecordsPerWrite<Record>)) {}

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
        if (held_ == kRecordsPerWrite<Record>) Flush();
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
