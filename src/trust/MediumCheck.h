// The medium checked at start-up, before a library of it is loaded: its
// manifest read and, where it is signed, its signature checked by the
// system; then the files the program reads before it trusts the medium:
// the profile files at its top (setup.ini and the install scripts), the
// language files and the three libraries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "trust/MediumManifest.h"

namespace kl::trust {

enum class Finding {
    Accepted,      // every file checked matches, or the medium has no manifest
    Changed,       // a file's size or digest differs from the manifest
    Unlisted,      // a file is there that the manifest does not list
    Damaged,       // the manifest itself breaks its format or cannot be read
    BadSignature,  // the manifest's signature does not sign it
};

struct MediumCheck {
    std::optional<MediumManifest> manifest;  // none: the medium has none, and nothing is verified
    bool signedManifest = false;             // the manifest's signature was checked and holds
    Finding finding = Finding::Accepted;
    std::string file;  // the full path of the file refused; empty when accepted

    bool Refused() const { return finding != Finding::Accepted; }
};

// The manifest of the medium at `sourceDir` (no trailing backslash) and,
// when it is signed, its signature. A file the check names that is not on
// the medium is left to the start-up step that needs it.
MediumCheck CheckMediumAtStart(platform::FileSystem& files, platform::System& system, std::string_view sourceDir);

// The run log's English line for a refused medium: what was found, of which
// file.
std::string FindingText(const MediumCheck& check);

}  // namespace kl::trust
