// UTF-8 text as the system will see it in UTF-16, and as a message shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kl::cmdline {

// Length in UTF-16 units, as the system counts path length. A byte that
// starts no whole sequence counts as one unit.
std::size_t Utf16Length(std::string_view utf8);

// True when the text is whole UTF-8 sequences only.
bool IsValidUtf8(std::string_view text);

// The text with every byte that starts no whole sequence, and every control
// character, turned into "?", and cut after about `maxBytes` with "...":
// fit to show in a message or a log line.
std::string Printable(std::string_view text, std::size_t maxBytes);

// Longest part of a value a message shows, in bytes.
inline constexpr std::size_t kShownBytes = 60;

// `value` as a message shows it: Printable, at most about kShownBytes, in
// double quotes.
std::string ShownValue(std::string_view value);

}  // namespace kl::cmdline
