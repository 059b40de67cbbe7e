// Reading the manifest: what scripts/medium-manifest writes is read back,
// and every line that breaks the format refuses the whole manifest, so that
// a damaged manifest never passes as a shorter one.
#include <gtest/gtest.h>

#include "support/Sha256Of.h"
#include "trust/Digest.h"
#include "trust/MediumManifest.h"

namespace kl::test {
namespace {

// The hex digest of "abc". Each "# size 3" line matches those three bytes.
const std::string kAbc = trust::HexOf(Sha256Of("abc"));

TEST(MediumManifest, FilesAreFoundByTheirPlaceOnTheMediumWhateverTheLetterCase) {
    // Mixed CRLF and LF endings, a blank line, two blanks before one name and a blank plus *
    // before the other are all accepted. Names use forward slashes.
    const auto manifest = trust::MediumManifest::Parse("# Koralink medium manifest 1\r\n# size 3\r\n" + kAbc +
                                                       "  Setup.ini\r\n\n# size 3\n" + kAbc + " *bulk/F00001\n");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Count(), 2u);
    struct Row {
        const char* sourceDir;
        const char* path;
        bool listed;
    };
    // Lookup joins the source directory with the listed name and ignores letter case. A .. segment
    // is resolved (row 3), a directory alone is not a file (row 4), and paths outside the source
    // directory are not listed, including a sibling whose name merely starts the same (row 7).
    const Row rows[] = {
        /* 0 */ {"D:", "D:\\setup.ini", true},
        /* 1 */ {"D:", "d:\\SETUP.INI", true},
        /* 2 */ {"D:\\Media\\Fax", "D:\\Media\\Fax\\bulk\\f00001", true},
        /* 3 */ {"D:", "D:\\sub\\..\\bulk\\f00001", true},
        /* 4 */ {"D:", "D:\\bulk", false},
        /* 5 */ {"D:", "D:\\other.ini", false},
        /* 6 */ {"D:\\Media", "D:\\setup.ini", false},
        /* 7 */ {"D:\\Media", "D:\\Media2\\setup.ini", false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const trust::ListedFile* listed = manifest->Find(rows[row].sourceDir, rows[row].path);
        EXPECT_EQ(listed != nullptr, rows[row].listed) << "row " << row << ": " << rows[row].path;
        if (listed) {
            // The size comes from the "# size" line above the name.
            EXPECT_EQ(listed->size, 3u) << "row " << row;
        }
    }
}

TEST(MediumManifest, ALineThatBreaksTheFormatRefusesTheWholeManifest) {
    const std::string good = "# size 3\n" + kAbc + "  setup.ini\n";
    struct Row {
        const char* what;
        std::string text;
    };
    // Each row breaks one rule. Every name needs exactly one size line before it, and the size
    // must be all digits. The digest must be full length, with two blanks before the name. The
    // name must be non-empty and relative, with no .. or empty part, and must not be listed twice
    // in any letter case. No other kind of line is allowed.
    const Row rows[] = {
        /* 0 */ {"no size above the file", kAbc + "  setup.ini\n"},
        /* 1 */ {"two sizes", "# size 3\n" + good},
        /* 2 */ {"a size with no file after it", good + "# size 3\n"},
        /* 3 */ {"a size that is no number", "# size 3x\n" + kAbc + "  setup.ini\n"},
        /* 4 */ {"a digest one digit short", "# size 3\n" + kAbc.substr(1) + "  setup.ini\n"},
        /* 5 */ {"one blank between digest and name", "# size 3\n" + kAbc + " setup.ini\n"},
        /* 6 */ {"no name", "# size 3\n" + kAbc + "  \n"},
        /* 7 */ {"a name listed twice", good + "# size 3\n" + kAbc + "  SETUP.INI\n"},
        /* 8 */ {"a name that leaves the medium", "# size 3\n" + kAbc + "  ../setup.ini\n"},
        /* 9 */ {"an absolute name", "# size 3\n" + kAbc + "  C:/setup.ini\n"},
        /* 10 */ {"an empty part", "# size 3\n" + kAbc + "  bulk//f\n"},
        /* 11 */ {"a line of anything else", good + "setup.ini\n"},
    };
    // The good text parses on its own, so each refusal below comes from the part the row changed.
    ASSERT_TRUE(trust::MediumManifest::Parse(good));
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_FALSE(trust::MediumManifest::Parse(rows[row].text)) << "row " << row << ": " << rows[row].what;
}

}  // namespace
}  // namespace kl::test
