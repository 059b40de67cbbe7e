/*
 * Walks the format once, copying characters: "%s of %d%%" with {"a"} gives "a of %d%", and a lone
 * "%" at the end is copied as is.
 */
#include "lang/Format.h"

namespace kl::lang {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char kind = format[i + 1];
            if (kind == '%') {
                out += '%';
                ++i;
                continue;
            }
            // A "%s" past the last argument falls through and is copied literally.
            if (kind == 's' && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace kl::lang
