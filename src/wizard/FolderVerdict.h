// Whether a folder may receive the installation. The product's removal may
// take its folder with everything in it, so the folder must be the
// product's own: not a drive's root, nothing in the Windows folder, and
// none of the folders every program or user shares, nor one that holds
// such a folder. A folder below a shared one (Program Files\Mirel\Koralink)
// is the product's own. A folder that already holds files is allowed, once
// whoever installs agrees, unless they are an earlier installation of the
// product or the settings its removal kept, which are simply installed over.
#pragma once

#include <string>
#include <string_view>

#include "config/WindowsFolders.h"
#include "platform/Platform.h"

namespace kl::wizard {

struct FolderVerdict {
    enum Kind {
        Free,         // empty or not there yet, or an earlier installation
        HoldsFiles,   // holds files of something else: ask first
        DriveRoot,    // refused: a drive's root
        InWindows,    // refused: the Windows folder or a folder in it
        Shared,       // refused: a folder every program or user shares
        HoldsShared,  // refused: holds the Windows folder or a shared one
    };

    Kind kind = Free;
    // The folder judged, as a normal path.
    std::string folder;
    // The folder of Windows the refusal names.
    std::string windowsFolder;

    bool Refused() const { return kind >= DriveRoot; }
};

// Judges `folder` as typed, against `windows`. Paths match without regard
// to letter case, to a final backslash or to "." and ".." parts, and in
// their short (8.3) forms as well.
FolderVerdict JudgeFolder(platform::FileSystem& files, const config::WindowsFolders& windows, std::string_view folder);

}  // namespace kl::wizard
