// The manifest of an installation medium: the size and SHA-256 of every file
// on it, in a text file at the medium's top that sha256sum -c can check as
// well. The format, one line each, lines ended by LF (a CR before it is
// dropped):
//   # any comment                     ignored, unless it is a size line
//   # size 7680                       the size in bytes of the file on the next line
//   <64 hex digits>  klprtstp.dll     the file's SHA-256 and its name below the
//                                     medium's top, "/" between folders
// Every file line has a size line right above it. The manifest and its
// signature are not listed in it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::trust {

inline constexpr const char* kManifestName = "medium.sha256";
// The detached PKCS#7 signature of the manifest, in DER, beside it.
inline constexpr const char* kSignatureName = "medium.sha256.p7s";

// What the manifest says of one file.
struct ListedFile {
    std::uint64_t size = 0;
    platform::Sha256Digest digest{};
};

class MediumManifest {
public:
    // The manifest written in `text`; no value when a line breaks the
    // format, a name is listed twice or leaves the medium.
    static std::optional<MediumManifest> Parse(std::string_view text);

    // The file at `path` below the medium's top `sourceDir`, matched without
    // regard to letter case; null when the manifest does not list it or it
    // lies outside the medium.
    const ListedFile* Find(std::string_view sourceDir, std::string_view path) const;
    std::size_t Count() const { return files_.size(); }

private:
    std::map<std::string, ListedFile> files_;  // by lower-case name, "\" between folders
};

}  // namespace kl::trust
