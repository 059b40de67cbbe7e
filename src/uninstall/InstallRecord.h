// install.log read back by the uninstaller. Anyone who can write the install
// folder can edit it, so every line is untrusted: a line that is not plain
// text of a sound length is set aside with the reason, and a last line
// without its line end (the file cut off while it was written) is not used.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::uninstall {

// The longest path a line may carry: the system's path limit, its
// terminating zero aside.
inline constexpr std::size_t kPathLimit = 259;
// More of the file than this is not read.
inline constexpr std::size_t kLogSizeLimit = 1 << 20;

// A `folder:` or `file:` line: its number in the file (from 1) and its path.
struct LogPath {
    std::size_t line = 0;
    std::string path;
};

// A line set aside: its number, a printable excerpt, and why.
struct SetAside {
    std::size_t line = 0;
    std::string excerpt;
    std::string reason;
};

struct InstallRecord {
    std::string header;          // the "start:" line as written, for a log written anew
    std::string productVersion;  // of the "version:" line, e.g. "Koralink 5.0"
    std::string rootFolder;      // of the "rootfolder:" line
    std::vector<LogPath> folders;
    std::vector<LogPath> files;
    std::vector<SetAside> setAside;
    bool damaged = false;  // cut off, too long, or without its header

    // The product name and the version, split at the last blank of the
    // "version:" line (the version may be empty).
    std::string ProductName() const;
    std::string VersionNumber() const;
};

// Splits the log's bytes (8-bit text of the system's code page) into its
// lines; never throws for any content.
InstallRecord ParseInstallLog(platform::FileSystem& files, std::string_view bytes);

// Reads `path` (at most kLogSizeLimit bytes of it) and parses it. Throws
// platform::SystemError when it cannot be read.
InstallRecord ReadInstallLog(platform::FileSystem& files, std::string_view path);

}  // namespace kl::uninstall
