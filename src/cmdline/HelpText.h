// The text /? shows: every switch of setup.exe and what it does.
#pragma once

#include <string>

namespace kl::cmdline {

std::string HelpText();

}  // namespace kl::cmdline
