/*
 * Fills a byte span from an input file with repeated reads, stopping once the span is full or a
 * read returns zero bytes.
 */
#include "migration/RecordStream.h"

namespace kl::migration {

std::size_t ReadFull(platform::InputFile& file, std::span<std::byte> out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        const std::size_t read = file.Read(out.subspan(filled));
        if (read == 0) break;
        filled += read;
    }
    return filled;
}

}  // namespace kl::migration
