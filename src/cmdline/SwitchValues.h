// The values of the switches, read from text and written back as text. The
// command line and the choices file read every value through these, so a
// value means the same wherever it is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cmdline/UnattendedOptions.h"

namespace kl::cmdline {

// Why a value is refused, as a sentence about the value ("the folder is
// empty"); the caller names the switch or key.
struct Refusal {
    std::string why;
};

template <class T>
using ValueOr = std::variant<T, Refusal>;

// Puts a read value into its field, or hands the refusal on.
template <class T, class Field>
std::optional<Refusal> Store(ValueOr<T> value, Field& field) {
    if (auto* refusal = std::get_if<Refusal>(&value)) return *refusal;
    field = std::move(std::get<T>(value));
    return std::nullopt;
}

// `text` without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

// The destination folder: a full path with a drive letter, at most
// kMaxFolderLength long, normalized (see NormalizeSeparators); a drive's
// root is taken as "X:\".
ValueOr<std::string> ReadFolder(std::string_view text);
// A file for the run log or the choices file: a full path, also on a network
// share, at most kMaxPathLength long.
ValueOr<std::string> ReadFilePath(std::string_view text);
// The program group, relative to the Start-menu programs folder.
ValueOr<std::string> ReadGroup(std::string_view text);
// A comma-separated subset of kIconNames, any letter case; empty for none.
ValueOr<Icons> ReadIcons(std::string_view text);
// A comma-separated subset of kFileKindNames, any letter case; empty for
// none.
ValueOr<FileKindSet> ReadFileKinds(std::string_view text);
// "server" or "client", any letter case.
ValueOr<InstallType> ReadInstallType(std::string_view text);
// A language name: the name of a language file without ".lng".
ValueOr<std::string> ReadLanguageName(std::string_view text);
// "yes" or "no", any letter case.
ValueOr<bool> ReadYesNo(std::string_view text);

// The text each reader reads back to the same value.
std::string IconsText(const Icons& icons);
// The names of the kinds in the set, in the order of FileKind.
std::string FileKindsText(const FileKindSet& kinds);
std::string_view InstallTypeText(InstallType type);
std::string_view YesNoText(bool value);

}  // namespace kl::cmdline
