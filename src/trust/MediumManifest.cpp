/*
 * Parses the manifest text into a map keyed by a normalized lower-case name, and looks files up by
 * full path. Parse reads the text line by line: a size line sets a pending size, and the next file
 * line takes that size along with its digest. Any break in that pairing rejects the whole
 * manifest. Find strips the medium's top from a full path and runs the same KeyOf, so stored names
 * and looked-up paths are compared in one form.
 */
#include "trust/MediumManifest.h"

#include <charconv>

#include "text/CaseFold.h"
#include "text/Path.h"
#include "trust/Digest.h"

namespace kl::trust {
namespace {

constexpr std::string_view kSizeLine = "# size ";

// Accepts only a non-empty run of decimal digits that fits in 64 bits; a sign, a space, trailing
// text or overflow gives no value.
std::optional<std::uint64_t> SizeOf(std::string_view digits) {
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return size;
}

// The lookup key of a name below the medium's top: "\" between folders,
// lower case. No value for a name that is empty, absolute, or has an empty,
// "." or ".." part.
std::optional<std::string> KeyOf(std::string_view name) {
    std::string key;
    std::size_t start = 0;
    for (;;) {
        // Either slash separates parts, so "Lang/EN.ini" and "lang\en.ini" both give
        // "lang\en.ini". A trailing or doubled separator makes an empty part, and the name is
        // refused.
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        // A part holding ':' is refused, so no drive-qualified name can become a key.
        if (part.empty() || part == "." || part == ".." || part.find(':') != std::string_view::npos)
            return std::nullopt;
        if (!key.empty()) key += '\\';
        key += part;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return text::ToLower(key);
}

}  // namespace

std::optional<MediumManifest> MediumManifest::Parse(std::string_view text) {
    MediumManifest manifest;
    std::optional<std::uint64_t> size;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line with no LF takes the rest of the text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.starts_with(kSizeLine)) {
            // Two size lines with no file line between them break the format.
            if (size) return std::nullopt;
            size = SizeOf(line.substr(kSizeLine.size()));
            if (!size) return std::nullopt;
            continue;
        }
        // Other comment lines are skipped even between a size line and its file line, and the
        // pending size is kept.
        if (line.starts_with('#')) continue;
        // "<digest>  <name>", or "<digest> *<name>" as sha256sum writes a
        // file read in binary mode.
        const std::optional<platform::Sha256Digest> digest = DigestOfHex(line.substr(0, 64));
        // The line needs 64 hex digits, a space, a space or '*', and at least one name character,
        // so 67 characters at the least, plus a pending size.
        if (!digest || !size || line.size() < 67 || line[64] != ' ' || (line[65] != ' ' && line[65] != '*'))
            return std::nullopt;
        const std::optional<std::string> key = KeyOf(line.substr(66));
        // A name listed twice is refused, including one differing only in case or slash.
        if (!key || !manifest.files_.emplace(*key, ListedFile{*size, *digest}).second) return std::nullopt;
        // Each size line serves exactly one file line.
        size.reset();
    }
    // A size line at the end with no file line after it breaks the format.
    if (size) return std::nullopt;
    return manifest;
}

const ListedFile* MediumManifest::Find(std::string_view sourceDir, std::string_view path) const {
    const std::string top = text::NormalPath(sourceDir);
    const std::string file = text::NormalPath(path);
    if (!text::IsBelow(file, top)) return nullptr;
    // If the normalized top already ends in "\", the name starts right after it; otherwise the
    // separator after the top is skipped too.
    const std::size_t skip = top.ends_with('\\') ? top.size() : top.size() + 1;
    // KeyOf also refuses "." and ".." parts, so a path that climbs back out is not found.
    const std::optional<std::string> key = KeyOf(std::string_view(file).substr(skip));
    if (!key) return nullptr;
    const auto found = files_.find(*key);
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace kl::trust
