// Buffered passes over files of fixed-size records: memory stays the same
// whatever the size of the file.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/Platform.h"

namespace kl::migration {

// The size of each stream's buffer.
inline constexpr std::size_t kStreamBufferBytes = 64 * 1024;

// Reads a file through a buffer of fixed size.
class BufferedInput {
public:
    explicit BufferedInput(platform::InputFile& file) : file_(file), buffer_(kStreamBufferBytes) {}

    // Fills `out` whole and returns true, or returns false when the file
    // ends first (what was left is dropped). Throws SystemError when a read
    // fails.
    bool ReadExactly(std::span<std::byte> out);

private:
    platform::InputFile& file_;
    std::vector<std::byte> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
};

// Writes a file through a buffer of fixed size. Flush must be called at
// the end: what is still buffered when the object goes is dropped, since a
// write that fails during clean-up has nobody to report to.
class BufferedOutput {
public:
    explicit BufferedOutput(platform::OutputFile& file) : file_(file) { buffer_.reserve(kStreamBufferBytes); }

    void Write(std::span<const std::byte> bytes);
    void Flush();

private:
    platform::OutputFile& file_;
    std::vector<std::byte> buffer_;
};

template <typename Record>
concept FixedRecord = std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>;

// The whole records of a file, in order; a trailing fragment is ignored.
template <FixedRecord Record>
class RecordReader {
public:
    explicit RecordReader(platform::InputFile& file) : input_(file) {}
    // The next record into `record`; false at the end of the file.
    bool Next(Record& record) { return input_.ReadExactly(std::as_writable_bytes(std::span(&record, 1))); }

private:
    BufferedInput input_;
};

template <FixedRecord Record>
class RecordWriter {
public:
    explicit RecordWriter(platform::OutputFile& file) : output_(file) {}
    void Append(const Record& record) { output_.Write(std::as_bytes(std::span(&record, 1))); }
    void Flush() { output_.Flush(); }

private:
    BufferedOutput output_;
};

// The number of whole records of `Record` a file of `fileBytes` holds.
template <FixedRecord Record>
std::uint64_t WholeRecords(std::uint64_t fileBytes) {
    return fileBytes / sizeof(Record);
}

}  // namespace kl::migration
