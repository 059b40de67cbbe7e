/*
 * Picks out the lines of an old install.log that name a shortcut to remove, and removes those
 * files. DeleteOldShortcuts reads the whole log as bytes, converts it through FromAnsi, splits it
 * with Lines and hands each line to OldShortcutPath. OldShortcutPath checks the prefix, then the
 * ".lnk" ending, then the path's form, then the folder. The views it returns point into the
 * converted text, so they are used only while that string lives.
 */
#include "install/OldShortcuts.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/Product.h"
#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::install {
namespace {

constexpr std::string_view kFilePrefix = "file: ";

bool EndsWithLnk(std::string_view path) {
    // More than four characters are required, so a bare ".lnk" with no name is refused. The
    // ending's case is folded before the compare.
    return path.size() > 4 && text::ToLower(path.substr(path.size() - 4)) == ".lnk";
}

// "X:\" and at least one more element, none of them empty, "." or "..".
bool IsPlainFullPath(std::string_view path) {
    // Four characters is the shortest form that can pass, such as "C:\a".
    if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return false;
    std::string_view rest = path.substr(3);
    while (true) {
        const auto slash = rest.find('\\');
        // With no backslash left, substr(0, npos) takes the rest as the last element. A trailing
        // backslash leaves an empty element and fails, as "C:\a\" does.
        const std::string_view element = rest.substr(0, slash);
        if (element.empty() || element == "." || element == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

bool IsInside(std::string_view path, std::string_view folder) {
    if (folder.empty()) return false;
    std::string prefix = text::ToLower(folder);
    // The folder gets a trailing backslash before the case-folded prefix test, so a path in
    // "C:\Desktop" is not inside "C:\Desk", and the folder is not inside itself.
    if (!prefix.ends_with('\\')) prefix += '\\';
    return text::ToLower(path).starts_with(prefix);
}

std::string ReadWholeFile(platform::FileSystem& files, std::string_view path) {
    const std::unique_ptr<platform::InputFile> file = files.OpenRead(path);
    std::string bytes;
    // Reads in 16 KiB pieces until Read returns zero.
    std::array<std::byte, 16384> buffer;
    while (const std::size_t n = file->Read(buffer)) bytes.append(reinterpret_cast<const char*>(buffer.data()), n);
    return bytes;
}

// The lines of a text, ended by CR LF, a lone LF or a lone CR.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        // CR LF counts as one ending, a lone CR or LF as one. "a\r\nb\r" gives "a" and "b", with
        // no empty last line.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

}  // namespace

std::string_view OldShortcutPath(const config::Environment& env, std::string_view line) {
    if (!line.starts_with(kFilePrefix)) return {};
    const std::string_view path = line.substr(kFilePrefix.size());
    if (!EndsWithLnk(path) || !IsPlainFullPath(path)) return {};
    for (const std::string* folder : {&env.ProgramsDir, &env.SendToDir, &env.DesktopDir, &env.QuickLaunchDir})
        if (IsInside(path, *folder)) return path;
    return {};
}

void DeleteOldShortcuts(platform::FileSystem& files, const config::Environment& env) {
    const std::string logPath = text::JoinPath(env.InstallDir, product::kInstallLog);
    if (!files.FileExists(logPath)) return;
    // The lines and the shortcut paths are views into this string.
    const std::string text = files.FromAnsi(ReadWholeFile(files, logPath));
    for (const std::string_view line : Lines(text))
        if (const std::string_view shortcut = OldShortcutPath(env, line); !shortcut.empty()) files.RemoveFile(shortcut);
}

}  // namespace kl::install
