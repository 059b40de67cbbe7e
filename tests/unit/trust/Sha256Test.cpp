// The in-memory machine's SHA-256 against the standard's own examples, fed
// whole and in uneven pieces: the manifest tests stand on it.
#include <gtest/gtest.h>

#include "support/PortableSha256.h"
#include "trust/Digest.h"

namespace kl::test {
namespace {

// The empty, "abc", two-block and million-"a" inputs are checked against their known digests.
TEST(Sha256, TheStandardsExamplesWholeAndInPieces) {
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
        /* 3 */ {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        EXPECT_EQ(trust::HexOf(Sha256Of(rows[row].bytes)), rows[row].digest) << "row " << row << " whole";
        PortableSha256 pieces;
        // The same bytes, viewed as std::byte for the incremental hasher.
        const auto bytes = std::as_bytes(std::span(rows[row].bytes.data(), rows[row].bytes.size()));
        // Piece lengths follow piece*3 % 97 + 1, giving 1, 4, 13, 40, 24 and so on, so that pieces
        // end at varied offsets across the 64-byte blocks. The last piece is cut to what remains,
        // and empty input adds nothing before Finish.
        for (std::size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 % 97 + 1)
            pieces.Add(bytes.subspan(at, std::min(piece, bytes.size() - at)));
        EXPECT_EQ(trust::HexOf(pieces.Finish()), rows[row].digest) << "row " << row << " in pieces";
    }
}

TEST(Sha256, HexReadsBackAndRefusesWhatIsNoDigest) {
    const platform::Sha256Digest digest = Sha256Of("abc");
    // Upper-case hex reads back to the same digest. A string one digit short, or one with a
    // non-hex character, gives nullopt.
    EXPECT_EQ(trust::DigestOfHex(trust::HexOf(digest)), digest);
    std::string upper = trust::HexOf(digest);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(trust::DigestOfHex(upper), digest);
    EXPECT_EQ(trust::DigestOfHex(trust::HexOf(digest).substr(1)), std::nullopt);
    EXPECT_EQ(trust::DigestOfHex(std::string(63, '0') + "g"), std::nullopt);
}

}  // namespace
}  // namespace kl::test
