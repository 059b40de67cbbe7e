/*
 * Start-up checks that compare the merged choices with what the medium offers, each returning
 * either the accepted value or a CommandLineError that names the switch.
 */
#include "cmdline/StartupChecks.h"

#include "cmdline/JoinTexts.h"
#include "cmdline/Utf8.h"
#include "text/CaseFold.h"

namespace kl::cmdline {

// Returns the list's own spelling, not the requested one; with "EN" asked and "en" listed, "en" is
// returned.
Checked<std::string> MatchLanguage(std::string_view requested, std::span<const std::string> languages) {
    for (const auto& language : languages)
        if (text::TextEqual(language, requested)) return language;
    // An empty list is shown as "none" rather than as empty parentheses.
    const std::string offered = JoinTexts(languages, ", ");
    return CommandLineError{"/LANG", "/LANG: " + ShownValue(requested) +
                                         " is not in the language list of this medium (" +
                                         (offered.empty() ? "none" : offered) + ")"};
}

std::optional<CommandLineError> CheckEdition(const InstallSettings& choices, bool clientServerEdition) {
    // An empty type or the client-server edition passes; only a type asked of the standard edition
    // is refused.
    if (!choices.type || clientServerEdition) return std::nullopt;
    return CommandLineError{"/TYPE", "/TYPE: this edition has no server or client installation; leave /TYPE out"};
}

}  // namespace kl::cmdline
