/*
 * Turns each change a run would make into one line of a kind and a text, and hands it straight to
 * the sink without keeping anything. KeyText, NameText and Quoted write registry changes in .reg
 * syntax. Any change under the SharedDLLs key goes out as "shared count" instead of "registry".
 * Hex formats numbers with a printf format; sizes are written in decimal.
 */
#include "preview/Plan.h"

#include <cstdio>

#include "text/CaseFold.h"

namespace kl::preview {
namespace {

// Where Windows keeps the counts of shared files: a DWORD each, named by
// the file's path, below HKEY_LOCAL_MACHINE.
constexpr std::string_view kSharedCountsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// A root outside the three known ones answers an empty name, so its key text reads [\Software\X].
std::string_view RootName(platform::RegRoot root) {
    switch (root) {
        case platform::RegRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case platform::RegRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case platform::RegRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
    }
    return "";
}

std::string KeyText(platform::RegRoot root, std::string_view key) {
    return "[" + std::string(RootName(root)) + "\\" + std::string(key) + "]";
}

// A text in quotes, its backslashes and quotes escaped.
std::string Quoted(std::string_view text) {
    // Example: the text C:\a"b becomes "C:\\a\"b".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The name of a value; "@" for the key's default value.
std::string NameText(std::string_view name) { return name.empty() ? "@" : Quoted(name); }

std::string Hex(std::uint32_t value, const char* format) {
    // Sixteen characters hold the widest result here: a 0x prefix, eight hex digits and the
    // terminating zero.
    char digits[16];
    std::snprintf(digits, sizeof digits, format, static_cast<unsigned>(value));
    return digits;
}

}  // namespace

void Plan::File(std::string_view path, std::uint64_t size) {
    Add("file", std::string(path) + ", " + std::to_string(size) + " bytes");
}

void Plan::Attributes(std::string_view path, std::uint32_t attributes) {
    // At least two hex digits, with more only as needed: 32 gives 0x20, and 0x2021 keeps all four
    // digits.
    Add("attributes", std::string(path) + ", " + Hex(attributes, "0x%02x"));
}

void Plan::Move(std::string_view from, std::string_view to) {
    Add("move", std::string(from) + " -> " + std::string(to));
}

void Plan::ReplaceAtRestart(std::string_view from, std::string_view to) {
    Add("replace at restart", std::string(from) + " -> " + std::string(to));
}

void Plan::AddRegistry(std::string_view key, std::string text) {
    // Only the key path is tested, not the root, so that path under any root is reported as a
    // shared count.
    Add(text::TextEqual(key, kSharedCountsKey) ? "shared count" : "registry", text);
}

void Plan::RegistryKey(platform::RegRoot root, std::string_view key) { AddRegistry(key, KeyText(root, key)); }

void Plan::RegistryValue(platform::RegRoot root, std::string_view key, std::string_view name, std::string_view data) {
    AddRegistry(key, KeyText(root, key) + " " + NameText(name) + "=" + Quoted(data));
}

void Plan::RegistryDword(platform::RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) {
    // Eight zero-padded hex digits, as in a .reg file: 1 becomes dword:00000001.
    AddRegistry(key, KeyText(root, key) + " " + NameText(name) + "=dword:" + Hex(data, "%08x"));
}

void Plan::RegistryBytes(platform::RegRoot root, std::string_view key, std::string_view name,
                         const platform::RegValue& value) {
    std::string bytes;
    for (const std::byte b : value.data)
        bytes += (bytes.empty() ? "" : ",") + Hex(std::to_integer<std::uint32_t>(b), "%02x");
    // The value's type goes in hex inside hex(...): type 7 with bytes 61,00 gives hex(7):61,00.
    AddRegistry(key, KeyText(root, key) + " " + NameText(name) + "=hex(" + Hex(value.type, "%x") + "):" + bytes);
}

void Plan::DeleteRegistryValue(platform::RegRoot root, std::string_view key, std::string_view name) {
    AddRegistry(key, KeyText(root, key) + " " + NameText(name) + "=-");
}

void Plan::DeleteRegistryKey(platform::RegRoot root, std::string_view key) {
    // The key text loses its opening bracket and gains "[-": [HKEY_CURRENT_USER\X] becomes
    // [-HKEY_CURRENT_USER\X].
    AddRegistry(key, "[-" + KeyText(root, key).substr(1));
}

void Plan::WinIni(std::string_view section, std::string_view key, std::string_view value) {
    Add("win.ini", "[" + std::string(section) + "] " + std::string(key) + "=" + std::string(value));
}

void Plan::DeleteWinIni(std::string_view section, std::string_view key) {
    Add("delete win.ini", "[" + std::string(section) + "] " + std::string(key));
}

void Plan::DeleteWinIniSection(std::string_view section) { Add("delete win.ini", "[" + std::string(section) + "]"); }

void Plan::Shortcut(const platform::ShortcutTarget& link) {
    // The target is quoted but the arguments are not; empty arguments add nothing.
    std::string text = link.linkPath + " -> \"" + link.target + "\"";
    if (!link.arguments.empty()) text += " " + link.arguments;
    Add("shortcut", text);
}

void Plan::Open(std::string_view file, std::string_view parameters) {
    std::string text = "\"" + std::string(file) + "\"";
    if (!parameters.empty()) text += " " + std::string(parameters);
    Add("open", text);
}

void Plan::LibraryCall(std::string_view libraryPath, std::string_view entry) {
    const auto slash = libraryPath.find_last_of("\\/");
    // Only the file name after the last backslash or slash is kept: C:\w\klprtstp.dll gives
    // klprtstp.dll. A path with neither separator stays whole.
    const std::string_view file = slash == std::string_view::npos ? libraryPath : libraryPath.substr(slash + 1);
    Add("library call", std::string(file) + " " + std::string(entry));
}

void Plan::Close(std::string_view windowTitle) { Add("close", "the window \"" + std::string(windowTitle) + "\""); }

}  // namespace kl::preview
