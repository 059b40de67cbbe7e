// What a folder or file path given by an administrator must look like before
// the installation touches the machine with it: a full path, no device name
// (CON, NUL, COM1...) as any part, no character the file system refuses, and
// short enough for the system's path limit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kl::cmdline {

// The system's path limit: 259 UTF-16 units and the terminating zero.
inline constexpr std::size_t kMaxPathLength = 259;
// The destination folder must leave room below it for the product's own
// folders and file names within the path limit.
inline constexpr std::size_t kMaxFolderLength = 200;
// A program group lies below the Start-menu folder and holds shortcuts.
inline constexpr std::size_t kMaxGroupLength = 120;

// "/" turned into "\", runs of "\" made one, trailing "\" removed; the two
// leading "\" of a network path are kept.
std::string NormalizeSeparators(std::string_view path);

// True for the root of a drive once normalized: "X:", from "X:\" or "X:".
bool IsDriveRoot(std::string_view path);

// Why `path` (already normalized) is no usable full path, as a sentence
// about `noun` ("the folder names the device NUL"); none when it is usable.
// A full path is "X:\..." or, with `networkAllowed`, "\\server\share\...".
// `maxLength` counts UTF-16 units.
std::optional<std::string> FullPathProblem(std::string_view path, std::string_view noun, std::size_t maxLength,
                                           bool networkAllowed);

// The same for a path relative to some folder ("Mirel\Koralink 5.0").
std::optional<std::string> RelativePathProblem(std::string_view path, std::string_view noun, std::size_t maxLength);

}  // namespace kl::cmdline
