/*
 * Writes install.log lines through an output file created at construction.
 */
#include "install/InstallLog.h"

#include <span>

namespace kl::install {

InstallLog::InstallLog(platform::FileSystem& files, std::string_view path)
    : files_(files), file_(files.CreateFile(path)) {}

void InstallLog::Line(std::string_view keyword, std::string_view value) {
    // CR LF is appended after the ANSI conversion, which covers both keyword and value.
    const std::string line = files_.ToAnsi(std::string(keyword) + ": " + std::string(value)) + "\r\n";
    file_->Write(std::as_bytes(std::span(line)));
}

}  // namespace kl::install
