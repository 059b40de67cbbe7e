// The in-memory machine's ANSI code page: Windows-1251 (Cyrillic), the code
// page of the product's Russian files.
#pragma once

#include <string>
#include <string_view>

namespace kl::test {

// 8-bit text in code page 1251 to UTF-8.
std::string FromAnsi(std::string_view ansi);
// UTF-8 to code page 1251; characters the code page lacks become "?".
std::string ToAnsi(std::string_view utf8);

}  // namespace kl::test
