// Checks of the choices that need what start-up finds on the medium: the
// language list and the edition. They run after the command line and the
// choices file have been merged, so their errors name the switch; the same
// key of a choices file is meant alike.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/CommandLineError.h"
#include "cmdline/UnattendedOptions.h"

namespace kl::cmdline {

// The language as the language list spells it (letter case is ignored), or
// an error naming /LANG.
Checked<std::string> MatchLanguage(std::string_view requested, std::span<const std::string> languages);

// An error naming /TYPE when an installation type is asked of the standard
// edition, which has none.
std::optional<CommandLineError> CheckEdition(const InstallSettings& choices, bool clientServerEdition);

}  // namespace kl::cmdline
