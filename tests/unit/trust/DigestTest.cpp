// Digests as the manifest writes them: hex read back in either case, and
// what is no digest refused.
#include <gtest/gtest.h>

#include <cctype>

#include "support/Sha256Of.h"
#include "trust/Digest.h"

namespace kl::test {
namespace {

TEST(Digest, HexReadsBackAndRefusesWhatIsNoDigest) {
    const platform::Sha256Digest digest = Sha256Of("abc");
    EXPECT_EQ(trust::DigestOfHex(trust::HexOf(digest)), digest);
    std::string upper = trust::HexOf(digest);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(trust::DigestOfHex(upper), digest);
    EXPECT_EQ(trust::DigestOfHex(trust::HexOf(digest).substr(1)), std::nullopt);
    EXPECT_EQ(trust::DigestOfHex(std::string(63, '0') + "g"), std::nullopt);
}

}  // namespace
}  // namespace kl::test
