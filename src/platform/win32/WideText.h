// Text at the Win32 boundary: UTF-8 inside the program, UTF-16 for the W
// functions, the system's ANSI code page for 8-bit files.
#pragma once

#include <string>
#include <string_view>

namespace kl::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// 8-bit text of the system's ANSI code page to UTF-8, and back; a
// character the code page lacks becomes "?".
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace kl::win32
