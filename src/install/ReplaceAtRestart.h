// A file to be replaced that another program holds open, so that it can be
// neither written nor moved away now: the new file is written beside it, in
// the same folder, and Windows moves it into place when it next starts,
// before any program can hold the old one again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::install {

// The name the new file waits under: `destination` with a suffix of its own,
// numbered from the second try on ("koralink.exe.klnew", "koralink.exe.klnew2").
std::string WaitingName(std::string_view destination, int attempt);

// When `destination` is in use, copies `source` to a waiting name that is
// free (one left by an earlier run may still wait for its own replacement)
// and arranges the replacement. What the copy's handle said of the new file;
// no value when `destination` is not in use, or when the copy or the
// arrangement fails, and then no waiting file is left.
std::optional<platform::EntryFacts> ReplaceAtRestart(platform::FileSystem& files, std::string_view source,
                                                     std::string_view destination,
                                                     const platform::CopyProgress& progress);

}  // namespace kl::install
