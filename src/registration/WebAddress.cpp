/*
 * Adds a missing scheme to the addresses read from setup.ini. A web address keeps any well-formed
 * scheme before "://", and a mail address keeps a leading "mailto:" in any letter case.
 */
#include "registration/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace kl::registration {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A scheme: a letter, then letters, digits, "+", "-" or ".", then "://".
bool HasWebScheme(std::string_view address) {
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(address[0])) return false;
    return std::all_of(address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

bool HasMailScheme(std::string_view address) {
    constexpr std::string_view scheme = "mailto:";
    return address.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::string WebLink(std::string_view address) {
    return HasWebScheme(address) ? std::string(address) : "http://" + std::string(address);
}

std::string MailLink(std::string_view address) {
    return HasMailScheme(address) ? std::string(address) : "mailto:" + std::string(address);
}

}  // namespace kl::registration
