// Parsing of profile (INI) text the way the system's profile functions read
// it; the contract tests keep this in step with the real machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::test {

struct ProfileSection {
    std::string name;
    std::vector<platform::ProfileEntry> entries;
    std::vector<bool> hasValue;  // per entry: the line had an "="
};

std::vector<ProfileSection> ParseProfile(std::string_view text);

// The text without the blanks around it, as a line's key and value are read.
std::string_view Trim(std::string_view s);

// The value as GetPrivateProfileString returns it: one pair of enclosing
// quotes (double or single) removed.
std::string StripQuotes(std::string_view value);

// Profile text of sections, one "key=value" line each, CRLF.
std::string WriteProfile(const std::vector<ProfileSection>& sections);

}  // namespace kl::test
