// Text drawn where it was measured: the lines a box shows are wrapped by
// the advances the selected font reports, and each letter is placed at its
// reported advance. Wine renders some fonts wider than it reports them,
// which cuts the last letters off a line drawn with the renderer's own
// advances, and the system's word break clips a word (a long path) wider
// than its box.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/TextWrap.h"

namespace kl::win32 {

// A window's device context with a font selected, to measure text as the
// window draws it; given back when it goes.
class FontDc {
public:
    FontDc(HWND window, HFONT font) : window_(window), dc_(GetDC(window)), old_(SelectObject(dc_, font)) {}
    ~FontDc() {
        SelectObject(dc_, old_);
        ReleaseDC(window_, dc_);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
    HGDIOBJ old_;
};

// How a device context with a font selected draws text.
class DcMeasure : public ui::TextMeasure {
public:
    explicit DcMeasure(HDC dc) : dc_(dc) {}
    std::size_t Fitting(std::wstring_view text, int width) const override;
    int Width(std::wstring_view text) const override;

private:
    HDC dc_;
};

// The height of a line of the font selected into `dc`.
int LineHeight(HDC dc);

// One line at `x`, `y`, each letter at the advance the font reports for it.
void DrawLine(HDC dc, int x, int y, const std::wstring& line);

// Lines one below the other from `x`, `y`.
void DrawLines(HDC dc, int x, int y, const std::vector<std::wstring>& lines, int lineHeight);

}  // namespace kl::win32
