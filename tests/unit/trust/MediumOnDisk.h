// A medium in D:\ of the in-memory machine with the manifest of its files,
// written as scripts/medium-manifest writes it, and signed on request.
#pragma once

#include <string>
#include <vector>

#include "support/MemoryMachine.h"
#include "support/Sha256Of.h"
#include "trust/Digest.h"
#include "trust/MediumManifest.h"

namespace kl::test {

// The manifest text listing `names` of D:\ with their present contents.
inline std::string ManifestOf(MemoryMachine& machine, const std::vector<std::string>& names) {
    std::string text = "# Koralink medium manifest 1\n";
    for (const std::string& name : names) {
        const std::string bytes = machine.files.Contents("D:\\" + name);
        std::string listed = name;
        for (char& c : listed)
            if (c == '\\') c = '/';
        text += "# size " + std::to_string(bytes.size()) + "\n" + trust::HexOf(Sha256Of(bytes)) + "  " + listed + "\n";
    }
    return text;
}

inline void WriteManifest(MemoryMachine& machine, const std::vector<std::string>& names, bool sign) {
    const std::string text = ManifestOf(machine, names);
    machine.files.AddFile(std::string("D:\\") + trust::kManifestName, text);
    if (sign) machine.files.AddFile(std::string("D:\\") + trust::kSignatureName, MemorySystem::SignatureOf(text));
}

}  // namespace kl::test
