/*
 * Builds the step-face picture from a 36-row character grid. PictureFromRows turns each character
 * of kRows into a pixel, and ColourOf supplies the pixel's colour.
 */
#include "forms/CopyPicture.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/PixelArt.h"

namespace kl::forms {
namespace {

// The array length fixes the row count at kSize, and each row string is kSize characters wide.
constexpr int kSize = 36;

// 'k' outline, 'w' paper, 'a' lines of text, 'b' the arrow, '.' outside.
constexpr std::array<std::string_view, kSize> kRows = {
    "....................................", "....................................",
    "...kkkkkkkkkkkkkkkk.................", "...kwwwwwwwwwwwwwwk.................",
    "...kwwwwwwwwwwwwwwk.................", "...kwwwwwwwwwwwwwwk.................",
    "...kwwaaaaaaaaaawwk.................", "...kwwwwwwwwwwwwwwk.................",
    "...kwwwwwwwwwwwwwwk.................", "...kwwaaaaaaaaaawwk.................",
    "...kwwwwwwwwwwwwwwk.................", "...kwwwwwwwwwwwwwwk.................",
    "...kwwaaaaaaaaaawwk.................", "...kwwwwwwwwwwwwwwkkkkkkkkkkkkkkkk..",
    "...kwwwwwwwwwwwwwwkkwwwwwwwwwwwwwk..", "...kwwaaaaaaaaaawwkkwwwwwwwwwwwwwk..",
    "...kwwwwwwwwwwwwwwkkwwwwwwwwwwwwwk..", "...kwwwwwwwwwwwwwwkkwwaaaaaaaaawwk..",
    "...kwwwwwwwwwwwwwwkkwwwwwwwwwwwwwk..", "...kwwwwwwwwwwwwwwkkwwwwwwwwwwwwwk..",
    "...kkkkkkkkkkkkkkkkkwwaaaaaaaaawwk..", "...................kwwwwwwwwwwwwwk..",
    "...................kwwwwwwwwwwwwwk..", "...........b.......kwwaaaaaaaaawwk..",
    "...........bb......kwwwwwwwwwwwwwk..", "...........bbb.....kwwwwwwwwwwwwwk..",
    "...........bbbb....kwwaaaaaaaaawwk..", "...bbbbbbbbbbbbb...kwwwwwwwwwwwwwk..",
    "...bbbbbbbbbbbbbb..kwwwwwwwwwwwwwk..", "...bbbbbbbbbbbbb...kwwaaaaaaaaawwk..",
    "...........bbbb....kwwwwwwwwwwwwwk..", "...........bbb.....kwwwwwwwwwwwwwk..",
    "...........bb......kwwwwwwwwwwwwwk..", "...........b.......kkkkkkkkkkkkkkk..",
    "....................................", "....................................",
};

// The comment marks 0xC06000 as blue, so values read as 0x00BBGGRR. Any character other than k, w,
// a and b, including '.', maps to the default colour.
std::uint32_t ColourOf(char c) {
    switch (c) {
        case 'k':
            return 0x606060;
        case 'w':
            return 0xFFFFFF;
        case 'a':
            return 0xA09080;
        case 'b':
            return 0xC06000;  // blue
        default:
            // The last row is all dots, so the bottom-left pixel is magenta; that makes magenta
            // the colour a transparent picture leaves unpainted.
            return 0xFF00FF;  // magenta, never drawn
    }
}

}  // namespace

platform::Bitmap CopyPicture() { return ui::PictureFromRows(kRows, ColourOf); }

}  // namespace kl::forms
