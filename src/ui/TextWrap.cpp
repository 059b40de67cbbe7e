#include "ui/TextWrap.h"

#include <algorithm>

namespace kl::ui {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Where a line of `paragraph` that can hold `fit` characters ends: at its
// last blank or after its last backslash, whichever comes later, else at
// `fit` (at least one character, so that every line moves on).
std::size_t LineEnd(std::wstring_view paragraph, std::size_t fit) {
    fit = std::max<std::size_t>(fit, 1);
    if (fit >= paragraph.size()) return paragraph.size();
    std::size_t end = 0;
    for (std::size_t at = fit; at > 0 && !end; --at)
        if (IsBlank(paragraph[at])) end = at;
    const auto slash = paragraph.substr(0, fit).find_last_of(L"\\/");
    if (slash != std::wstring_view::npos && slash > 0) end = std::max(end, slash + 1);
    return end ? end : fit;
}

void WrapParagraph(std::wstring_view paragraph, int width, const TextMeasure& measure,
                   std::vector<std::wstring>& lines) {
    do {
        const std::size_t end = LineEnd(paragraph, measure.Fitting(paragraph, width));
        std::wstring_view line = paragraph.substr(0, end);
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        lines.emplace_back(line);
        paragraph.remove_prefix(end);
        // The blanks a line was broken at start no line.
        while (!paragraph.empty() && IsBlank(paragraph.front())) paragraph.remove_prefix(1);
    } while (!paragraph.empty());
}

}  // namespace

std::vector<std::wstring> WrapText(std::wstring_view text, int width, const TextMeasure& measure) {
    std::vector<std::wstring> lines;
    while (true) {
        const auto end = text.find_first_of(L"\r\n");
        WrapParagraph(text.substr(0, end), width, measure, lines);
        if (end == std::wstring_view::npos) return lines;
        const std::size_t next =
            text.compare(end, 2, L"\r\n") == 0 || text.compare(end, 2, L"\n\r") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

}  // namespace kl::ui
