/*
 * Checks how the main form, on creation, builds its backdrop from the product resource library.
 * The colour comes from string 110, and the LEFTUP and DOWNRIGHT bitmaps become the logo and fax
 * pictures, recoloured and placed on the screen. Each picture is a framed test image. Its outer
 * background must be flood-filled from the corner with the backdrop colour, while an enclosed
 * pocket of the same colour is left alone. Placement follows the screen size and DPI read when the
 * form is made, and an edition marker in string 103 moves the fax picture.
 */
#include <gtest/gtest.h>

#include "config/ProductResources.h"
#include "forms/MainForm.h"
#include "support/MemoryMachine.h"

namespace kl::test {
namespace {

// The background colour of both the outside and the pocket, so only connectivity to the corner
// separates them.
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kInk = 0x123456;

// A picture on a flat background with an ink frame in its middle; the
// background outside the frame and a pocket inside it share a colour, but
// only the outside is connected to (0, 0).
platform::Bitmap FramedPicture(int w, int h) {
    // Pixels are row-major at y*w+x; the ink ring lies on rows and columns 2 and size-3, so for
    // 40x20 it spans x 2..37, y 2..17 and the centre (20,10) is in the pocket.
    platform::Bitmap b{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), kMagenta)};
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x)
            if (x == 2 || y == 2 || x == w - 3 || y == h - 3) b.pixels[static_cast<std::size_t>(y * w + x)] = kInk;
    return b;
}

class Backdrop : public ::testing::Test {
protected:
    Backdrop() {
        machine.system.screenWidth = 800;
        machine.system.screenHeight = 600;
        // Later calls to Add with the same path, as in Res(), are expected to reach this same
        // library and change its strings and bitmaps.
        auto& res = machine.libraries.Add("D:\\res.dll");
        res.strings[110] = "6697728";
        res.bitmaps["LEFTUP"] = FramedPicture(40, 20);
        res.bitmaps["DOWNRIGHT"] = FramedPicture(30, 10);
    }
    ScriptedLibrary& Res() { return machine.libraries.Add("D:\\res.dll"); }
    // The form takes the screen's size when it is made.
    forms::TMainForm& Create() {
        // emplace destroys any earlier form first, so a test can create one form per row.
        form.emplace(seam);
        form->FormCreate(config::ReadProductResources(seam.libraries, "D:"));
        return *form;
    }

    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
    std::optional<forms::TMainForm> form;
};

TEST_F(Backdrop, PicturesTakeTheBackdropColourAndTheirPlaces) {
    Res().strings[110] = "255";
    auto& f = Create();
    EXPECT_EQ(f.color, 255u);
    for (ui::Control* image : {&f.LogoImg, &f.FaxImg}) {
        const platform::Bitmap& p = *image->Picture();
        EXPECT_EQ(p.At(0, 0), 255u) << image->Name();
        EXPECT_EQ(p.At(p.width - 1, p.height - 1), 255u) << image->Name();
        EXPECT_EQ(p.At(2, 2), kInk) << image->Name();
        // The fill starts at the corner and stops at the ink, so the centre pocket keeps its
        // magenta.
        EXPECT_EQ(p.At(p.width / 2, p.height / 2), kMagenta) << image->Name() << ": the enclosed pocket was filled";
    }
    // The logo sits at the left edge, 12 down; the fax sits in the bottom right corner, 800-30
    // across and 600-10-8 down, 8 pixels above the bottom.
    EXPECT_EQ(f.LogoImg.Bounds(), (ui::Rect{0, 12, 40, 20}));
    EXPECT_EQ(f.FaxImg.Bounds(), (ui::Rect{800 - 30, 600 - 10 - 8, 30, 10}));
}

// On a screen of 144 DPI the pictures, made for 96, are stretched half as
// large again, and so are their distances from the screen's edges; the
// picture itself keeps its pixels.
TEST_F(Backdrop, PicturesGrowWithTheScreensDpi) {
    machine.system.screenDpi = 144;
    auto& f = Create();
    // 144/96 is 1.5: the 40x20 logo shows as 60x30 at top 18 (12*1.5), and the 30x10 fax as 45x15
    // with its bottom margin of 8 growing to 12.
    EXPECT_EQ(f.LogoImg.Bounds(), (ui::Rect{0, 18, 60, 30}));
    EXPECT_EQ(f.FaxImg.Bounds(), (ui::Rect{800 - 45, 600 - 15 - 12, 45, 15}));
    for (ui::Control* image : {&f.LogoImg, &f.FaxImg}) EXPECT_TRUE(image->stretchPicture) << image->Name();
    // The control stretches the picture, while the bitmap keeps its own 30-pixel width.
    EXPECT_EQ(f.FaxImg.Picture()->width, 30);
}

TEST_F(Backdrop, EditionMarkerMovesTheFaxPictureToTheLeft) {
    const struct {
        const char* marker;
        int left;
    } rows[] = {{"ClientServer", 0}, {"clientserver", 0}, {"standard", 770}, {"client server", 770}};
    for (const auto& row : rows) {
        Res().strings[103] = row.marker;
        auto& f = Create();
        EXPECT_EQ(f.FaxImg.Bounds().left, row.left) << row.marker;
        // The marker changes only the horizontal place; the top stays 8 above the bottom.
        EXPECT_EQ(f.FaxImg.Bounds().top, 600 - 10 - 8) << row.marker;
    }
}

TEST_F(Backdrop, DamagedResourceLibraryLeavesThePlainBackdrop) {
    struct Row {
        const char* what;
        std::function<void(MemoryMachine&)> damage;
        std::uint32_t color;
        bool logo, fax;
    };
    // The colour stays 6697728 in every row, whether the library or the colour string is unusable;
    // an empty DOWNRIGHT bitmap still counts as a picture (row 4).
    const Row rows[] = {
        /* 0 */ {"library missing", [](MemoryMachine& m) { m.libraries.Remove("D:\\res.dll"); }, 6697728, false, false},
        /* 1 */
        {"colour not a number", [](MemoryMachine& m) { m.libraries.Add("D:\\res.dll").strings[110] = "blue"; }, 6697728,
         true, true},
        /* 2 */
        {"colour missing", [](MemoryMachine& m) { m.libraries.Add("D:\\res.dll").strings.erase(110); }, 6697728, true,
         true},
        /* 3 */
        {"no logo", [](MemoryMachine& m) { m.libraries.Add("D:\\res.dll").bitmaps.erase("LEFTUP"); }, 6697728, false,
         true},
        /* 4 */
        {"empty picture", [](MemoryMachine& m) { m.libraries.Add("D:\\res.dll").bitmaps["DOWNRIGHT"] = {}; }, 6697728,
         true, true},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        // Each row starts its own machine with 8x8 pictures and no colour string, so the colour
        // always comes from the default unless a row sets one.
        m.libraries.Add("D:\\res.dll").bitmaps["LEFTUP"] = FramedPicture(8, 8);
        m.libraries.Add("D:\\res.dll").bitmaps["DOWNRIGHT"] = FramedPicture(8, 8);
        rows[row].damage(m);
        auto s = m.Machine();
        forms::TMainForm f(s);
        f.FormCreate(config::ReadProductResources(s.libraries, "D:"));
        EXPECT_EQ(f.color, rows[row].color) << "row " << row << ": " << rows[row].what;
        EXPECT_EQ(f.LogoImg.Picture().has_value(), rows[row].logo) << "row " << row << ": " << rows[row].what;
        EXPECT_EQ(f.FaxImg.Picture().has_value(), rows[row].fax) << "row " << row << ": " << rows[row].what;
        // Whatever the damage, the resource library is not left loaded after FormCreate.
        EXPECT_EQ(m.libraries.LoadedNow(), 0) << "row " << row;
    }
}

}  // namespace
}  // namespace kl::test
