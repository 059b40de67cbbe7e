// Addresses of setup.ini (HomePage, Tutorial, MailTo) turned into links.
// The medium normally gives them without a scheme; one that already has its
// scheme keeps it rather than getting a second, which no browser or mail
// program could open.
#pragma once

#include <string>
#include <string_view>

namespace kl::registration {

// "http://" + address, unless the address begins with a scheme and "://".
std::string WebLink(std::string_view address);

// "mailto:" + address, unless it begins with "mailto:" in any letter case.
std::string MailLink(std::string_view address);

}  // namespace kl::registration
