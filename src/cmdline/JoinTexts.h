// Texts one after another with a separator between them: lists of names in
// switches, files and messages.
#pragma once

#include <string>
#include <string_view>

namespace kl::cmdline {

template <class Texts>
std::string JoinTexts(const Texts& texts, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& text : texts) {
        if (!first) out += separator;
        out += std::string_view(text);
        first = false;
    }
    return out;
}

}  // namespace kl::cmdline
