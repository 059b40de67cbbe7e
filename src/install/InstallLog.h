// install.log in the destination folder: what this installation placed on
// the machine, a line each, for the product's uninstaller. 8-bit text in the
// system's ANSI code page, lines ended by CR LF, each written at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::install {

class InstallLog {
public:
    // Creates or empties the log; throws platform::SystemError when it
    // cannot.
    InstallLog(platform::FileSystem& files, std::string_view path);

    // "keyword: value"; throws platform::SystemError when the line cannot
    // be written.
    void Line(std::string_view keyword, std::string_view value);
    void Folder(std::string_view path) { Line("folder", path); }
    void File(std::string_view path) { Line("file", path); }

private:
    platform::FileSystem& files_;
    std::unique_ptr<platform::OutputFile> file_;
};

}  // namespace kl::install
