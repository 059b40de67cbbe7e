// Before any file of the product is replaced, none of the product's own
// programs may be running: their top-level windows are looked for by window
// class and by the maker's name in the title, and closed once the user
// agrees.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::guard {

// The window classes of the product's programs, in the order they are
// looked for.
inline constexpr std::array<std::string_view, 8> kProductWindowClasses = {
    "KoralinkDrvMOI", "DMirelLiteView", "TKLForm1", "TScriptEdMainForm", "TKLV_Form5", "TMainWindowLB", "Tfm1", "Tfm2",
};

// A window only counts as the product's when its title holds this text.
inline constexpr std::string_view kProductTitleMark = "Mirel";

// Class names and titles are read into buffers that take this many
// characters; whatever lies beyond is not seen.
inline constexpr std::size_t kWindowTextLimit = 126;

// True when `window` is of class `className` (whole text, letter case
// counts) and `titlePart` occurs in the first characters of its title
// (letter case counts).
bool MatchProductWindow(const platform::TopWindow& window, std::string_view className, std::string_view titlePart);

// The first top-level window, in the system's enumeration order, that
// matches `className` and the product's title mark.
std::optional<std::uintptr_t> FindProductWindow(platform::Desktop& desktop, std::string_view className);

// One pass over the product's window classes: asks the user once for leave
// to close the product's programs, then brings each one found to the front
// and asks it to close. A refusal leaves that window alone and offers to
// abandon the installation; confirming that ends the program
// (EndProgram). Each class is looked at once and no window is waited
// for, so a program that ignores the request cannot hold the installation.
void CheckRunningApps(platform::Machine& machine, const lang::Language& language, const std::string& productName);

}  // namespace kl::guard
