// A command line (or a choices file) the setup program refuses: which switch
// or key, and why, in one line fit for a message box and the run log.
#pragma once

#include <string>
#include <variant>

namespace kl::cmdline {

struct CommandLineError {
    std::string source;   // the switch as "/DIR", or "file, key Dir"; empty when no switch is to blame
    std::string message;  // the whole line, naming the source

    bool operator==(const CommandLineError&) const = default;
};

// A value, or the reason there is none.
template <class T>
using Checked = std::variant<T, CommandLineError>;

}  // namespace kl::cmdline
