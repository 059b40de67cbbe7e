// Copying the files of the install script: each logged first, shown on the
// progress window while it is copied, reported to the user when it fails,
// and counted on the progress bar when it succeeds.
#pragma once

#include <string>
#include <string_view>

#include "install/InstallContext.h"
#include "install/InstallLog.h"

namespace kl::install {

class FileCopier {
public:
    // Looks up the text of the file line once, for every file it copies.
    FileCopier(const InstallContext& context, InstallLog& log);

    // Copies `source` over `destination`, checked against the medium's
    // manifest (CopyCheck): a file it does not list is not copied, and one
    // that differs from it throws MediumDamaged once copied. The "file:" line of the
    // destination is written first, so a failed copy is logged too; a
    // failure to write it throws platform::SystemError. While the file is
    // copied the bar shows how far it got; a failed copy is reported in an
    // error message and the bar goes back to where it was; a good one moves
    // the bar on by the copied file's size. A destination in use is
    // replaced when Windows next starts (ReplaceAtRestart), logged under its
    // own name all the same. True when the file was copied or its
    // replacement arranged.
    bool CopyOneFile(std::string_view source, std::string_view destination);
    // How many of the copied files wait for the next start of Windows.
    int FilesAtRestart() const { return atRestart_; }

private:
    const InstallContext& context_;
    InstallLog& log_;
    std::string copying_;  // the file line before the destination's path
    int atRestart_ = 0;
};

}  // namespace kl::install
