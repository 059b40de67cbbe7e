// The install script: the sections of the active script file (setup.ini,
// server.ini or client.ini on the medium) that name the folders to create
// below the destination and the files to copy, and how a copy entry's
// destination is completed.
#pragma once

#include <string>
#include <string_view>

#include "install/InstallContext.h"
#include "install/InstallLog.h"

namespace kl::install {

// The 1-based position of the last `c` in `text`; 0 when there is none.
std::size_t LastCharPos(char c, std::string_view text);

// The folders a copy entry's destination is completed from, none with a
// trailing backslash.
struct CopyFolders {
    std::string InstallDir;
    std::string SystemDir;
    std::string PrinterDriverDir;
};

// The destination of a copy entry "source=value". A value that starts with
// "%" names a file in the printer-driver folder, one that starts with "$" a
// file in the system folder: the marker is dropped and the rest joined to
// that folder with one backslash ("$\a.dll" and "$a.dll" both give
// SystemDir\a.dll). Any other value is a path below the destination folder.
std::string CopyDestination(const CopyFolders& folders, std::string_view value);

// Section "directory list": creates each entry's folder below InstallDir
// (failures are not reported; a missing folder shows as failed copies) and
// logs it, then each of its parents up to the entry's first element,
// deepest first. Throws platform::SystemError when a line cannot be logged.
void CreateScriptFolders(const InstallContext& context, InstallLog& log);

// How the copies of the install script went.
struct CopyCounts {
    int failed = 0;     // files that could not be copied
    int atRestart = 0;  // files in use, replaced when Windows next starts
};

// Sets the progress bar's maximum to NeedDiskSpace, then copies the entries
// of "file list", of "if not exist" (only those whose destination is not a
// file already) and of the platform's own section ("Win9x", "WinNT",
// "Win2K"), each section in script order, each entry through CopyOneFile
// and logged.
CopyCounts CopyScriptFiles(const InstallContext& context, InstallLog& log);

}  // namespace kl::install
