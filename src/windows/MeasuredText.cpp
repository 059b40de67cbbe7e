/*
 * Measures and draws text in the font selected into a device context: how many characters fit a
 * width, a string's width, the height of a line, and lines drawn one below another.
 */
#include "windows/MeasuredText.h"

#include <algorithm>
#include <climits>

namespace kl::win32 {

std::size_t DcMeasure::Fitting(std::wstring_view text, int width) const {
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), width, &fit, nullptr, &size);
    // A negative count is taken as nothing fitting.
    return static_cast<std::size_t>(std::max(fit, 0));
}

int DcMeasure::Width(std::wstring_view text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // External leading is added so that consecutive lines keep the font's gap between them.
    return metrics.tmHeight + metrics.tmExternalLeading;
}

void DrawLine(HDC dc, int x, int y, const std::wstring& line) {
    const int count = static_cast<int>(line.size());
    std::vector<INT> ends(line.size()), advances(line.size());
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, line.c_str(), count, INT_MAX, &fit, ends.data(), &size);
    // With INT_MAX as the limit every character gets an end, and ends are cumulative. For example,
    // ends 7, 15, 22 give advances 7, 8, 7, so drawing keeps the measured spacing.
    for (std::size_t i = 0; i < line.size(); ++i) advances[i] = ends[i] - (i ? ends[i - 1] : 0);
    ExtTextOutW(dc, x, y, 0, nullptr, line.c_str(), static_cast<UINT>(count), advances.data());
}

void DrawLines(HDC dc, int x, int y, const std::vector<std::wstring>& lines, int lineHeight) {
    for (const std::wstring& line : lines) {
        DrawLine(dc, x, y, line);
        y += lineHeight;
    }
}

}  // namespace kl::win32
