/*
 * Decides at start-up whether the installation medium may be trusted before its ini, language and
 * library files are used. CheckMediumAtStart reads the manifest, verifies its detached signature
 * when a signature file exists, and parses it. It then hashes each file start-up reads and
 * compares that file's size and digest with its manifest entry. The first problem found ends the
 * check with a Finding and the file concerned, and FindingText turns that into the message shown.
 * A medium with neither manifest nor signature returns the default check without further checks.
 */
#include "trust/MediumCheck.h"

#include <vector>

#include "base/Product.h"
#include "text/Path.h"
#include "trust/Digest.h"

namespace kl::trust {
namespace {

// Larger than the manifest of any medium: one of ten thousand files takes
// about a megabyte.
constexpr std::uint64_t kManifestLimit = 64u << 20;

// The whole file; no value when it cannot be read or is beyond the limit.
std::optional<std::vector<std::byte>> ReadWhole(platform::FileSystem& files, std::string_view path) {
    try {
        const std::unique_ptr<platform::InputFile> file = files.OpenRead(path);
        // The limit stops a huge file from being allocated whole.
        if (file->Size() > kManifestLimit) return std::nullopt;
        std::vector<std::byte> bytes(static_cast<std::size_t>(file->Size()));
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const std::size_t got = file->Read(std::span(bytes).subspan(filled));
            // A read of 0 before the buffer is full means the file ended early. It counts as
            // unreadable instead of returning a short buffer.
            if (got == 0) return std::nullopt;
            filled += got;
        }
        return bytes;
    } catch (const platform::SystemError&) {
        return std::nullopt;
    }
}

// Takes the check by value, so a refused check still carries whatever it already holds, such as
// the parsed manifest.
MediumCheck Refusal(MediumCheck check, Finding finding, std::string file) {
    check.finding = finding;
    check.file = std::move(file);
    return check;
}

// The files start-up reads before the medium is trusted, those that are there.
std::vector<std::string> FilesReadAtStart(platform::FileSystem& files, std::string_view sourceDir) {
    std::vector<std::string> paths;
    // Only *.ini and *.lng in the source folder itself are matched, and entries marked as
    // directories are skipped.
    for (const char* mask : {"*.ini", "*.lng"})
        for (const platform::FoundEntry& entry : files.Find(text::JoinPath(sourceDir, mask)))
            if (!(entry.attributes & platform::attr::Directory)) paths.push_back(text::JoinPath(sourceDir, entry.name));
    // Each library is checked only when present, so a missing one is not a finding.
    for (const char* library : {product::kResourceLibrary, product::kVersionLibrary, product::kPrinterLibrary}) {
        const std::string path = text::JoinPath(sourceDir, library);
        if (files.FileExists(path)) paths.push_back(path);
    }
    return paths;
}

}  // namespace

MediumCheck CheckMediumAtStart(platform::FileSystem& files, platform::System& system, std::string_view sourceDir) {
    MediumCheck check;
    const std::string manifestPath = text::JoinPath(sourceDir, kManifestName);
    const std::string signaturePath = text::JoinPath(sourceDir, kSignatureName);
    const bool signedMedium = files.FileExists(signaturePath);
    // A signature without its manifest is a manifest taken away.
    if (!files.FileExists(manifestPath))
        return signedMedium ? Refusal(std::move(check), Finding::Damaged, manifestPath) : check;

    const std::optional<std::vector<std::byte>> text = ReadWhole(files, manifestPath);
    if (!text) return Refusal(std::move(check), Finding::Damaged, manifestPath);
    if (signedMedium) {
        const std::optional<std::vector<std::byte>> signature = ReadWhole(files, signaturePath);
        // The signature is checked over the raw manifest bytes before they are parsed, so a signed
        // medium's manifest is parsed only after it verifies.
        if (!signature || !system.VerifyDetachedSignature(*text, *signature))
            return Refusal(std::move(check), Finding::BadSignature, manifestPath);
        check.signedManifest = true;
    }
    // The bytes are read as characters in place. The parsed manifest stays in check.manifest for
    // the caller.
    check.manifest = MediumManifest::Parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    if (!check.manifest) return Refusal(std::move(check), Finding::Damaged, manifestPath);

    for (const std::string& path : FilesReadAtStart(files, sourceDir)) {
        const ListedFile* listed = check.manifest->Find(sourceDir, path);
        // A file start-up would read that the manifest does not list ends the check as Unlisted.
        if (!listed) return Refusal(std::move(check), Finding::Unlisted, path);
        FileDigest read;
        try {
            read = DigestOfFile(files, system, path);
        } catch (const platform::SystemError&) {
            // A listed file that cannot be read counts as Changed. Damaged is used only for the
            // manifest itself.
            return Refusal(std::move(check), Finding::Changed, path);
        }
        // Size and digest must both match.
        if (read.size != listed->size || read.digest != listed->digest)
            return Refusal(std::move(check), Finding::Changed, path);
    }
    return check;
}

std::string FindingText(const MediumCheck& check) {
    switch (check.finding) {
        case Finding::Accepted:
            // Accepted has no text and falls through to the empty string below, as does any value
            // the switch does not name.
            break;
        case Finding::Changed:
            return "the installation medium is damaged: " + check.file + " differs from the medium's manifest";
        case Finding::Unlisted:
            return "the installation medium is damaged: " + check.file + " is not in the medium's manifest";
        case Finding::Damaged:
            return "the installation medium is damaged: its manifest " + check.file + " cannot be read";
        case Finding::BadSignature:
            return "the signature of the medium's manifest " + check.file + " does not hold";
    }
    return {};
}

}  // namespace kl::trust
