/*
 * Checks the paths given for folders and files and writes each refusal as one sentence, the
 * caller's noun followed by a predicate. NormalizeSeparators first turns slashes into backslashes
 * and collapses runs of them. FullPathProblem and RelativePathProblem then check the length, then
 * the start of the path, then each part through PartsProblem and PartProblem. None means the path
 * is accepted.
 */
#include "cmdline/PathRules.h"

#include <array>

#include "cmdline/Utf8.h"
#include "text/CaseFold.h"

namespace kl::cmdline {
namespace {

// Names the system gives to devices, in every folder, with any extension.
constexpr std::array<std::string_view, 30> kDeviceNames{
    "con",  "prn",  "aux",    "nul",     "com1", "com2", "com3", "com4", "com5", "com6",
    "com7", "com8", "com9",   "lpt1",    "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7",
    "lpt8", "lpt9", "conin$", "conout$", "com¹", "com²", "com³", "lpt¹", "lpt²", "lpt³"};

// A colon is refused in every part, so the only colon that passes is the one after a drive letter,
// which FullPathProblem cuts off before checking the parts.
constexpr std::string_view kForbidden = "<>:\"|?*";

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Sentence(std::string_view noun, std::string_view predicate) {
    return std::string(noun) + " " + std::string(predicate);
}

// The device a part of a path names: its name up to the first dot, blanks
// before the dot ignored, as the system reads it.
std::optional<std::string> DeviceOf(std::string_view part) {
    // For "nul.txt" the base is "nul", and for "con .log" it is "con" once the blank is trimmed,
    // so both are refused.
    std::string_view base = part.substr(0, part.find('.'));
    while (base.ends_with(' ')) base.remove_suffix(1);
    const std::string lower = text::ToLower(base);
    for (const auto name : kDeviceNames) {
        if (lower != name) continue;
        std::string upper(name);
        // Only ASCII letters are raised for the message, giving for example "names the device
        // NUL"; other bytes are left as they are.
        for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
        return upper;
    }
    return std::nullopt;
}

std::optional<std::string> PartProblem(std::string_view part, std::string_view noun) {
    if (part == "." || part == "..") return Sentence(noun, "holds a \".\" or \"..\" part");
    for (const char c : part) {
        // The cast keeps the bytes of multibyte UTF-8 characters, which are 0x80 or above, from
        // counting as control characters.
        if (static_cast<unsigned char>(c) < 0x20) return Sentence(noun, "holds a control character");
        if (kForbidden.find(c) != std::string_view::npos)
            return Sentence(noun, std::string("holds the character ") + c + ", which a file name cannot hold");
    }
    // For example "data." or "data " is refused.
    if (part.ends_with(' ') || part.ends_with('.'))
        return Sentence(noun, "has a part that ends with a blank or a dot, which the system would drop");
    if (const auto device = DeviceOf(part)) return Sentence(noun, "names the device " + *device);
    return std::nullopt;
}

// Checks each "\"-separated part of `parts`; an empty part is refused too.
std::optional<std::string> PartsProblem(std::string_view parts, std::string_view noun) {
    // "a\b" checks "a" and then "b"; "a\\b" or a trailing "\" leaves an empty part and is refused.
    while (true) {
        const auto end = parts.find('\\');
        const std::string_view part = parts.substr(0, end);
        if (part.empty()) return Sentence(noun, "has an empty part");
        if (auto problem = PartProblem(part, noun)) return problem;
        if (end == std::string_view::npos) return std::nullopt;
        parts.remove_prefix(end + 1);
    }
}

std::optional<std::string> LengthProblem(std::string_view path, std::string_view noun, std::size_t maxLength) {
    if (path.empty()) return Sentence(noun, "is empty");
    // The length is counted in UTF-16 units, not in UTF-8 bytes.
    const std::size_t length = Utf16Length(path);
    if (length <= maxLength) return std::nullopt;
    return Sentence(noun, "is " + std::to_string(length) + " characters long; at most " + std::to_string(maxLength) +
                              " are allowed");
}

}  // namespace

// "//srv//share/x/" becomes "\\srv\share\x": the two leading separators are kept as the network
// prefix, later runs shrink to one, and the trailing one is dropped.
std::string NormalizeSeparators(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    const bool network = path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/');
    if (network) out = "\\\\";
    for (const char c : path) {
        const char d = c == '/' ? '\\' : c;
        if (d == '\\' && (out.empty() || out.back() == '\\')) {
            if (out.empty()) out += d;  // a relative path's leading "\" stays, to be refused by name
            continue;
        }
        out += d;
    }
    while (out.size() > (network ? 2u : 1u) && out.back() == '\\') out.pop_back();
    return out;
}

bool IsDriveRoot(std::string_view path) { return path.size() == 2 && IsDriveLetter(path[0]) && path[1] == ':'; }

std::optional<std::string> FullPathProblem(std::string_view path, std::string_view noun, std::size_t maxLength,
                                           bool networkAllowed) {
    if (auto problem = LengthProblem(path, noun, maxLength)) return problem;
    const std::string_view shape = networkAllowed ? "is not a full path such as C:\\Folder or \\\\server\\share\\Folder"
                                                  : "is not a full path such as C:\\Folder";
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        if (IsDriveRoot(path)) return Sentence(noun, "is the root of a drive, not a folder or file in it");
        // This index is in range because a two-byte "C:" was already returned by IsDriveRoot;
        // "C:x" is refused here.
        if (path[2] != '\\') return Sentence(noun, shape);
        return PartsProblem(path.substr(3), noun);
    }
    if (networkAllowed && path.starts_with("\\\\")) {
        const std::string_view rest = path.substr(2);
        const auto server = rest.find('\\');
        const auto share = server == std::string_view::npos ? server : rest.find('\\', server + 1);
        // "\\srv\share" has no third separator and is refused; "\\srv\share\x" goes on, with the
        // server and share checked as parts too.
        if (share == std::string_view::npos) return Sentence(noun, "names a network share but nothing in it");
        return PartsProblem(rest, noun);
    }
    // Reached only when network paths are not allowed.
    if (path.starts_with("\\\\"))
        return Sentence(noun, "is on a network share; it must be on a drive, such as C:\\Folder");
    return Sentence(noun, shape);
}

std::optional<std::string> RelativePathProblem(std::string_view path, std::string_view noun, std::size_t maxLength) {
    if (auto problem = LengthProblem(path, noun, maxLength)) return problem;
    if (path.starts_with('\\')) return Sentence(noun, "begins with a backslash");
    return PartsProblem(path, noun);
}

}  // namespace kl::cmdline
