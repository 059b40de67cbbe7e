/*
 * Text operations on Windows paths: joining, normalizing, finding the parent, testing containment
 * and matching masks, all without touching a file system. RootLength is shared by NormalPath and
 * ParentPath, so a drive, a UNC server and share, or a leading backslash is never split or
 * removed. Containment and mask tests compare through CaseFold's folding of ASCII and Cyrillic
 * letter case.
 */
#include "text/Path.h"

#include <vector>

#include "text/CaseFold.h"

namespace kl::text {
namespace {

// The length of the root a path starts with: "C:\" (or "C:"), "\\server\share",
// or a single leading "\"; 0 for a relative path.
std::size_t RootLength(std::string_view path) {
    // Any ':' in second place counts as a drive: "C:x" gives 2 and "C:\x" gives 3.
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
    if (path.starts_with("\\\\")) {
        const std::size_t server = path.find('\\', 2);
        // "\\server" alone is all root. "\\server\share\a" gives 14, the length of
        // "\\server\share", without the backslash after it.
        if (server == std::string_view::npos) return path.size();
        const std::size_t share = path.find('\\', server + 1);
        return share == std::string_view::npos ? path.size() : share;
    }
    return path.starts_with('\\') ? 1 : 0;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append(1, '\\').append(name);
    return path;
}

std::string NormalPath(std::string_view path) {
    std::string slashed(path);
    for (char& c : slashed)
        if (c == '/') c = '\\';
    const std::size_t rootLength = RootLength(slashed);
    std::string root = slashed.substr(0, rootLength);
    // A bare drive gets its backslash, so "C:" normalizes to "C:\" and "C:x" to "C:\x".
    if (root.size() == 2 && root[1] == ':') root += '\\';
    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(slashed).substr(rootLength);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\\');
        std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A ".." with no part before it is simply dropped, so "C:\..\a" gives "C:\a" and the root
        // stays.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.remove_suffix(1);
        if (!part.empty()) parts.push_back(part);
    }
    std::string normal = root;
    for (const std::string_view part : parts) {
        // UNC roots carry no trailing backslash, so one is added before the first part: "\\s\sh"
        // with "a" gives "\\s\sh\a".
        if (!normal.empty() && !normal.ends_with('\\')) normal += '\\';
        normal.append(part);
    }
    return normal;
}

std::string ParentPath(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    // A path ending in a backslash, such as "C:\", has no parent, and neither has a name without
    // any backslash.
    if (slash == std::string_view::npos || slash + 1 == path.size()) return {};
    const std::size_t rootLength = RootLength(path);
    // When the last backslash lies inside the root, the root is the parent: "C:\a" gives "C:\" and
    // "\a" gives "\".
    if (slash + 1 <= rootLength) return rootLength < path.size() ? std::string(path.substr(0, rootLength)) : "";
    return std::string(path.substr(0, slash));
}

bool IsBelow(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.size() <= folder.size()) return false;
    // The next character must be a separator, so "C:\ab" is not below "C:\a". A folder that
    // already ends in "\", such as "C:\", needs no separator.
    const bool separated = folder.ends_with('\\') || path[folder.size()] == '\\';
    return separated && TextEqual(path.substr(0, folder.size()), folder);
}

bool IsSameOrBelow(std::string_view path, std::string_view folder) {
    return TextEqual(path, folder) || IsBelow(path, folder);
}

bool NameMatches(std::string_view mask, std::string_view name) {
    if (mask == "*.*" || mask == "*") return true;
    const std::string m = ToLower(mask), n = ToLower(name);
    // Backtracking to the last "*" on a mismatch.
    std::size_t mi = 0, ni = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
            ++mi, ++ni;
        } else if (mi < m.size() && m[mi] == '*') {
            star = mi++, mark = ni;
        } else if (star != std::string::npos) {
            // On a mismatch after a "*", the star swallows one more character and matching
            // resumes. With mask "a*c" and name "abxc", the star covers "", then "b", then "bx"
            // before "c" matches.
            mi = star + 1, ni = ++mark;
        } else {
            return false;
        }
    }
    while (mi < m.size() && m[mi] == '*') ++mi;
    return mi == m.size();
}

}  // namespace kl::text
