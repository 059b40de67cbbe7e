/*
 * Checks that PictureFromRows turns rows of characters into pixels through a palette, that
 * DrawRows clips what falls past the picture's edges, and that the program's seven file-type icons
 * and copy picture have their sizes, a background corner and contents of their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

#include "forms/CopyPicture.h"
#include "ui/PixelArt.h"
#include "wizard/FileTypeIcons.h"

namespace kl::test {
namespace {

// The palette maps 'x' and 'y' to two different colours and every other character, '.' included,
// to 0.
std::uint32_t Palette(char c) { return c == 'x' ? 0x123456 : c == 'y' ? 0xABCDEF : 0; }

TEST(PixelArt, RowsBecomePixelsAndDrawingKeepsDotsAndTheEdges) {
    constexpr std::array<std::string_view, 2> rows = {"x.x", ".y"};
    // The width of 3 comes from the longer row, so the shorter ".y" leaves its third pixel at 0.
    platform::Bitmap picture = ui::PictureFromRows(rows, Palette);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0x123456, 0, 0x123456, 0, 0xABCDEF, 0}));

    constexpr std::array<std::string_view, 2> mark = {"yy", "y."};
    // At (2,1) only the mark's top-left 'y' lands inside, on pixel 1*3+2 = 5; its other three
    // characters lie past the right or bottom edge.
    ui::DrawRows(picture, 2, 1, mark, Palette);  // half of it lies outside
    EXPECT_EQ(picture.pixels, (std::vector<std::uint32_t>{0x123456, 0, 0x123456, 0, 0xABCDEF, 0xABCDEF}));
}

TEST(PixelArt, TheProgramsPicturesHaveTheirSizesAndATransparentCorner) {
    std::set<std::vector<std::uint32_t>> distinct;
    // Each kind gets a 16x16 icon with the background at the bottom-left corner, and the set
    // counts distinct pixel vectors to show no two kinds share one.
    for (const FileKindFacts& facts : kFileKinds) {
        const platform::Bitmap icon = wizard::FileTypeIcon(facts.kind);
        ASSERT_EQ(icon.width, 16);
        ASSERT_EQ(icon.height, 16);
        EXPECT_EQ(icon.At(0, 15), wizard::kIconBackground);
        distinct.insert(icon.pixels);
    }
    EXPECT_EQ(distinct.size(), 7u) << "two file types share a picture";
    const platform::Bitmap copy = forms::CopyPicture();
    EXPECT_EQ(copy.width, 36);
    EXPECT_EQ(copy.height, 36);
    // A pixel inside the copy picture must differ from its bottom-left corner.
    EXPECT_NE(copy.At(10, 10), copy.At(0, 35));
}

}  // namespace
}  // namespace kl::test
