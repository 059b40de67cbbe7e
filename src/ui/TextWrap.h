// Breaking a text into the lines a box of a given width shows, measured by
// the font the text is drawn with: at blanks, a long path after one of its
// backslashes, and a word longer than the box wherever it must. Line breaks
// of the text itself are kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kl::ui {

// How the font draws text: the number of leading characters of `text`
// that fit into `width`, and the width of a whole text.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual std::size_t Fitting(std::wstring_view text, int width) const = 0;
    virtual int Width(std::wstring_view text) const = 0;
};

std::vector<std::wstring> WrapText(std::wstring_view text, int width, const TextMeasure& measure);

}  // namespace kl::ui
