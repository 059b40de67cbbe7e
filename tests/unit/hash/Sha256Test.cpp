// The program's SHA-256 in both its ways against the standard's examples and
// the lengths where the padding takes one block or two, fed whole and in
// uneven pieces; the SHA instructions where this processor has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hash/Sha256.h"
#include "trust/Digest.h"

namespace kl::test {
namespace {

using hash::Sha256Way;

// The ways this processor can compute.
std::vector<Sha256Way> Ways() {
    if (hash::ProcessorHasShaInstructions()) return {Sha256Way::Portable, Sha256Way::ShaInstructions};
    return {Sha256Way::Portable};
}

const char* NameOf(Sha256Way way) { return way == Sha256Way::Portable ? "portable" : "SHA instructions"; }

std::span<const std::byte> BytesOf(const std::string& text) { return std::as_bytes(std::span(text)); }

// The digest of `bytes` given in pieces whose sizes `next` makes from the
// size before.
template <class Next>
std::string HexInPieces(Sha256Way way, std::span<const std::byte> bytes, std::size_t first, Next next) {
    hash::Sha256 hash(way);
    for (std::size_t at = 0, piece = first; at < bytes.size(); at += piece, piece = next(piece))
        hash.Add(bytes.subspan(at, std::min(piece, bytes.size() - at)));
    return trust::HexOf(hash.Finish());
}

TEST(Sha256, KnownDigestsInEveryWayWholeAndInPieces) {
    struct Row {
        std::string bytes;
        const char* digest;
    };
    const Row rows[] = {
        /* 0 */ {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        /* 1 */ {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        /* 2 */
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        /* 3 */
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnop"
         "qrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        /* 4 */ {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Around the lengths where the length field no longer fits the last block.
        /* 5 */ {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        /* 6 */ {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        /* 7 */ {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        /* 8 */ {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        /* 9 */ {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        /* 10 */ {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        /* 11 */ {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const Sha256Way way : Ways())
        for (std::size_t row = 0; row < std::size(rows); ++row) {
            const std::span<const std::byte> bytes = BytesOf(rows[row].bytes);
            const std::string where = std::string(NameOf(way)) + ", row " + std::to_string(row);
            hash::Sha256 whole(way);
            whole.Add(bytes);
            EXPECT_EQ(trust::HexOf(whole.Finish()), rows[row].digest) << where << ", whole";
            EXPECT_EQ(HexInPieces(way, bytes, 1, [](std::size_t piece) { return piece * 3 % 97 + 1; }),
                      rows[row].digest)
                << where << ", uneven pieces";
            // Then whole blocks from the caller's bytes at an odd address.
            EXPECT_EQ(HexInPieces(way, bytes, 1, [](std::size_t) { return std::size_t{1} << 20; }), rows[row].digest)
                << where << ", one byte and the rest";
            EXPECT_EQ(HexInPieces(way, bytes, 63, [](std::size_t piece) { return piece == 63 ? 65 : 63; }),
                      rows[row].digest)
                << where << ", pieces of 63 and 65 bytes";
        }
}

TEST(Sha256, TheShaInstructionsGiveThePortableDigestsOfEveryLength) {
    if (!hash::ProcessorHasShaInstructions()) GTEST_SKIP() << "this processor has no SHA instructions";
    std::string bytes;
    for (std::size_t length = 0; length <= 300; ++length) {
        hash::Sha256 portable(Sha256Way::Portable), instructions(Sha256Way::ShaInstructions);
        portable.Add(BytesOf(bytes));
        instructions.Add(BytesOf(bytes));
        EXPECT_EQ(instructions.Finish(), portable.Finish()) << "length " << length;
        bytes.push_back(static_cast<char>(length * 131 + 7));
    }
}

}  // namespace
}  // namespace kl::test
