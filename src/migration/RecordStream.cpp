#include "migration/RecordStream.h"

#include <algorithm>

namespace kl::migration {

bool BufferedInput::ReadExactly(std::span<std::byte> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        if (at_ == end_) {
            // A short read is not the end: only a read of nothing is.
            end_ = file_.Read(buffer_);
            at_ = 0;
            if (end_ == 0) return false;
        }
        const std::size_t n = std::min(out.size() - filled, end_ - at_);
        std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), n,
                    out.begin() + static_cast<std::ptrdiff_t>(filled));
        at_ += n;
        filled += n;
    }
    return true;
}

void BufferedOutput::Write(std::span<const std::byte> bytes) {
    if (buffer_.size() + bytes.size() > kStreamBufferBytes) Flush();
    if (bytes.size() >= kStreamBufferBytes) {
        file_.Write(bytes);
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void BufferedOutput::Flush() {
    if (buffer_.empty()) return;
    file_.Write(buffer_);
    buffer_.clear();
}

}  // namespace kl::migration
