/*
 * Reads the licence file whole, in 16 KiB chunks until Read returns zero, and converts the bytes
 * from the system code page; a missing file gives no value.
 */
#include "wizard/LicenceText.h"

#include <array>
#include <cstddef>

namespace kl::wizard {

std::optional<std::string> ReadLicenceText(platform::FileSystem& files, std::string_view path) {
    if (!files.FileExists(path)) return std::nullopt;
    const auto file = files.OpenRead(path);
    std::string bytes;
    std::array<std::byte, 16384> buffer;
    while (const std::size_t n = file->Read(buffer)) bytes.append(reinterpret_cast<const char*>(buffer.data()), n);
    return files.FromAnsi(bytes);
}

}  // namespace kl::wizard
