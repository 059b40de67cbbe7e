// Access keys: the letter of a button's caption that, pressed with Alt,
// presses the button, underlined on screen. The controls of one page each
// get a letter of their own caption that no other control of the page has,
// whatever language the captions are in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kl::ui {

// For each caption its key: a lower-case letter or digit as UTF-8, or empty
// when every letter of the caption is taken. As many captions as possible
// get a key; the first letters of words are preferred, and the earlier
// captions come first.
std::vector<std::string> ChooseAccessKeys(const std::vector<std::string>& captions);

// The caption as a window shows it: "&" before `key` (in either case) where
// a word starts with it, else where it first stands; and every "&" of the
// text itself doubled, so that it shows as it is.
std::string MarkAccessKey(std::string_view caption, std::string_view key);

// What a window shows of a marked caption: the marks gone, "&&" one "&".
std::string WithoutAccessMark(std::string_view marked);

}  // namespace kl::ui
