// The operations Windows carries out when it next starts, as MoveFileExW
// with MOVEFILE_DELAY_UNTIL_REBOOT leaves them: the registry value
// PendingFileRenameOperations of the session manager, pairs of NUL-ended
// UTF-16 paths (the source, then the destination: empty for a removal, "!"
// first when it replaces what is there), each path in its NT form ("\??\C:\...").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kl::win32 {

struct PendingRename {
    std::wstring source;
    std::wstring destination;  // as stored: "!" and the NT prefix included
};

// The pairs of the value's bytes, in their order; a source without its
// destination at the end counts as a removal.
std::vector<PendingRename> ParsePendingRenames(std::wstring_view value);
// The value's text for `renames`, with the NUL that ends the list.
std::wstring FormatPendingRenames(const std::vector<PendingRename>& renames);
// Whether the stored source names `path` (a full path), with or without the
// NT prefix, whatever the letter case.
bool NamesPath(std::wstring_view stored, std::wstring_view path);

// Takes the operations whose source is `path` out of the machine's list;
// the value goes when nothing is left in it. False when none was there or
// the value cannot be read or written.
bool CancelPendingRenames(std::wstring_view path);

}  // namespace kl::win32
