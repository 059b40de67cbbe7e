// The switches of setup.exe, read from its command line.
//
// The parser takes the arguments as one text: the command line after the
// program's name, as wWinMain receives it, converted from UTF-16 to UTF-8.
// It splits that text itself rather than taking the system's argument list,
// because the system's rules would spoil the commonest deployment lines:
// they read a backslash before a quote as an escaped quote, so
// /DIR="C:\Program Files\" would swallow the rest of the line, and they
// accept a quote left open without a word. Here:
//   - blanks and tabs outside quotes separate the arguments;
//   - a double quote opens or closes a quoted stretch and is dropped, so
//     /DIR="C:\x y" and "/DIR=C:\x y" both give the folder C:\x y;
//     a backslash is an ordinary character (no name the switches take may
//     hold a quote, so none needs escaping);
//   - a quote left open is an error.
// Each argument is a switch, /NAME or /NAME=value, the name in any letter
// case. A switch given twice is an error rather than the last one winning:
// a deployment line assembled from pieces that names two folders is a
// mistake, and installing on every machine into the one that happened to
// come last is worse than refusing it. /SILENT and /VERYSILENT exclude each
// other for the same reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cmdline/CommandLineError.h"
#include "cmdline/UnattendedOptions.h"

namespace kl::cmdline {

// The options the arguments ask for, or the first thing wrong with them.
// No arguments give the default options: the wizard, as always.
Checked<UnattendedOptions> ParseCommandLine(std::string_view arguments);

// The run log a refused command line asks for, so that the refusal can be
// logged: the file of the first /LOG switch when it is usable, read as far
// as the arguments are whole. None when there is no such switch.
std::optional<std::string> LogFileOf(std::string_view arguments);

// The arguments that ParseCommandLine reads back to `options`, switches in
// a fixed order. Choices no switch can express (convert given as yes,
// closing applications given as no; both come only from a choices file) are
// left out.
std::string SwitchesText(const UnattendedOptions& options);

}  // namespace kl::cmdline
