/*
 * Writes the unattended installation choices to an INI-style file and reads them back, then merges
 * them under the command line's choices. SaveChoices writes two comment lines, the section [Setup]
 * and one line per choice that is set, with each value percent-escaped. LoadChoices first checks
 * that the file is small and plain text. It then reads the section through the profiles reader,
 * matches each key against kKeys, unescapes the value and lets that key's read function store it.
 * Because kKeys ties each key name to both directions, saving and loading cover the same eight
 * choices.
 */
#include "cmdline/ChoicesFile.h"

#include <array>
#include <span>
#include <vector>

#include "cmdline/JoinTexts.h"
#include "cmdline/SwitchValues.h"
#include "cmdline/Utf8.h"
#include "text/CaseFold.h"

namespace kl::cmdline {
namespace {

// The only section SaveChoices writes and LoadChoices reads; keys outside it are not seen.
constexpr std::string_view kSection = "Setup";
// A choices file is a few hundred bytes; anything far larger is some other file.
constexpr std::size_t kMaxFileSize = 64 * 1024;

// One key of the file. read stores a value into its field and returns the refusal when the value
// is refused. write returns the field's text, or nothing when the choice is unset, so unset
// choices get no line.
struct Key {
    std::string_view name;
    std::optional<Refusal> (*read)(InstallSettings&, std::string_view);
    std::optional<std::string> (*write)(const InstallSettings&);
};

// An unset field yields no text; a set one is formatted by the given function.
template <class T>
std::optional<std::string> TextOf(const std::optional<T>& field, std::string (*text)(const T&)) {
    return field ? std::optional(text(*field)) : std::nullopt;
}

std::string Same(const std::string& value) { return value; }
std::string TypeText(const InstallType& type) { return std::string(InstallTypeText(type)); }
std::string BoolText(const bool& value) { return std::string(YesNoText(value)); }

// SaveChoices writes keys in this order; LoadChoices accepts them in any order, but each key at
// most once.
constexpr std::array<Key, 8> kKeys{{
    {"Dir", [](InstallSettings& c, std::string_view v) { return Store(ReadFolder(v), c.folder); },
     [](const InstallSettings& c) { return TextOf(c.folder, Same); }},
    {"Group", [](InstallSettings& c, std::string_view v) { return Store(ReadGroup(v), c.group); },
     [](const InstallSettings& c) { return TextOf(c.group, Same); }},
    {"Icons", [](InstallSettings& c, std::string_view v) { return Store(ReadIcons(v), c.icons); },
     [](const InstallSettings& c) { return TextOf(c.icons, IconsText); }},
    {"Types", [](InstallSettings& c, std::string_view v) { return Store(ReadFileKinds(v), c.fileKinds); },
     [](const InstallSettings& c) { return TextOf(c.fileKinds, FileKindsText); }},
    {"Lang", [](InstallSettings& c, std::string_view v) { return Store(ReadLanguageName(v), c.language); },
     [](const InstallSettings& c) { return TextOf(c.language, Same); }},
    {"Type", [](InstallSettings& c, std::string_view v) { return Store(ReadInstallType(v), c.type); },
     [](const InstallSettings& c) { return TextOf(c.type, TypeText); }},
    {"Convert", [](InstallSettings& c, std::string_view v) { return Store(ReadYesNo(v), c.convert); },
     [](const InstallSettings& c) { return TextOf(c.convert, BoolText); }},
    {"CloseApplications",
     [](InstallSettings& c, std::string_view v) { return Store(ReadYesNo(v), c.closeApplications); },
     [](const InstallSettings& c) { return TextOf(c.closeApplications, BoolText); }},
}};

// Escapes control bytes, DEL, every byte of a multi-byte UTF-8 character, % and the quote. It also
// escapes a blank at either end, which Trimmed would otherwise strip on loading.
bool NeedsEscape(unsigned char c, bool atEnd) {
    return c < 0x20 || c >= 0x7F || c == '%' || c == '"' || (atEnd && (c == ' ' || c == '\t'));
}

// Each escaped byte becomes % and two uppercase hex digits: " a b" is written "%20a b", and "50%"
// is written "50%25".
std::string Escaped(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // The first and the last byte; in a one-byte value that byte is both.
        if (NeedsEscape(c, i == 0 || i + 1 == value.size())) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

ValueOr<std::string> Unescaped(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // A digit pair needs indexes i+1 and i+2 inside the value, so a trailing "%2" is refused
        // here.
        const int high = i + 2 < value.size() ? HexDigit(value[i + 1]) : -1;
        // The low digit is looked at only when the high one is valid, so value[i + 2] is never
        // read out of range.
        const int low = high < 0 ? -1 : HexDigit(value[i + 2]);
        if (low < 0) return Refusal{"a % is not followed by two hexadecimal digits (write % itself as %25)"};
        // For example, "%C3" gives 12*16+3 = 195, the byte 0xC3.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // The decoded bytes must form UTF-8, so a lone "%C3" is refused even though its digits are
    // valid.
    if (!IsValidUtf8(out)) return Refusal{"the value is not valid UTF-8 text"};
    return out;
}

// A value as the file holds it: blanks around it and one pair of enclosing
// quotes removed, as a hand-edited file may have them.
std::string_view Trimmed(std::string_view value) {
    value = TrimBlanks(value);
    // Only a matching pair at both ends is removed; a single quote at one end stays part of the
    // value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

CommandLineError LoadError(std::string_view path, std::string_view what) {
    return {"/LOADINF", "/LOADINF: " + ShownValue(path) + " " + std::string(what)};
}

CommandLineError KeyError(std::string_view path, std::string_view key, std::string_view what) {
    return {"/LOADINF", "/LOADINF: " + ShownValue(path) + ", key " + Printable(key, 40) + ": " + std::string(what)};
}

// Why the file is no text file fit to be a choices file, or none.
std::optional<CommandLineError> TextProblem(platform::FileSystem& files, std::string_view path) {
    // Checked first, so a missing file gets this message rather than a read error.
    if (!files.FileExists(path)) return LoadError(path, "does not exist");
    std::string bytes;
    try {
        const auto file = files.OpenRead(path);
        std::array<std::byte, 4096> buffer;
        // Read no further than a choices file can be long.
        while (const std::size_t n = file->Read(buffer)) {
            bytes.append(reinterpret_cast<const char*>(buffer.data()), n);
            // Reading stops as soon as more than 64 KB have been gathered, so a huge file is never
            // loaded whole. A file of exactly 65536 bytes still passes.
            if (bytes.size() > kMaxFileSize)
                return LoadError(path, "is larger than " + std::to_string(kMaxFileSize / 1024) +
                                           " KB, too large for a choices file");
        }
    } catch (const platform::SystemError& e) {
        return LoadError(path, std::string("cannot be read: ") + e.what());
    }
    // The system reads a file that begins with this mark as UTF-16.
    const bool utf16 = bytes.starts_with("\xFF\xFE");
    // With the mark, whole 16-bit units after it are checked. Without this, the zero high byte of
    // an ASCII letter such as "A" (0x41 0x00) would read as binary. A trailing odd byte is left
    // unchecked. The reported position is a byte offset.
    const std::size_t step = utf16 ? 2 : 1;
    for (std::size_t i = utf16 ? 2 : 0; i + step <= bytes.size(); i += step) {
        const unsigned c = static_cast<unsigned char>(bytes[i]) |
                           (utf16 ? static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8 : 0u);
        // Tab, CR and LF are allowed; every other code below 0x20, and 0x7F, marks the file as
        // binary.
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
            return LoadError(path, "is not a text file: byte " + std::to_string(i) + " is binary");
    }
    return std::nullopt;
}

}  // namespace

std::optional<CommandLineError> SaveChoices(platform::FileSystem& files, std::string_view path,
                                            const InstallSettings& choices) {
    std::string text =
        "; Installation choices of setup.exe: /LOADINF=file reads them back.\r\n"
        "; In a value, % and two hexadecimal digits stand for one byte of its UTF-8 text.\r\n[" +
        std::string(kSection) + "]\r\n";
    for (const auto& key : kKeys)
        if (const auto value = key.write(choices)) text += std::string(key.name) + "=" + Escaped(*value) + "\r\n";
    try {
        // A write failure becomes a returned error, not an exception; the wizard's caller logs it
        // and goes on.
        files.CreateFile(path)->Write(std::as_bytes(std::span(text)));
    } catch (const platform::SystemError& e) {
        return CommandLineError{"/SAVEINF", "/SAVEINF: " + ShownValue(path) + " cannot be written: " + e.what()};
    }
    return std::nullopt;
}

Checked<InstallSettings> LoadChoices(platform::FileSystem& files, platform::Profiles& profiles, std::string_view path) {
    if (auto problem = TextProblem(files, path)) return *problem;
    InstallSettings choices;
    // Indexed like kKeys, so a key given twice is found under any spelling that matches the same
    // entry.
    std::vector<bool> seen(kKeys.size(), false);
    bool any = false;
    for (const auto& entry : profiles.ReadSection(path, kSection)) {
        const std::string_view name = Trimmed(entry.key);
        // Blank names and names starting with ';' are skipped and do not count as choices.
        if (name.empty() || name.starts_with(';')) continue;
        any = true;
        std::size_t i = 0;
        while (i < kKeys.size() && !text::TextEqual(name, kKeys[i].name)) ++i;
        if (i == kKeys.size()) {
            std::vector<std::string_view> names;
            for (const auto& key : kKeys) names.push_back(key.name);
            // The message lists all the key names, so the user can see which spelling is accepted.
            return KeyError(path, name, "unknown key; the keys are " + JoinTexts(names, ", "));
        }
        if (seen[i]) return KeyError(path, name, "given twice");
        seen[i] = true;
        const std::string_view raw = Trimmed(entry.value);
        auto value = Unescaped(raw);
        std::optional<Refusal> refusal;
        // An escaping refusal wins, so the key's reader only ever sees decoded, valid UTF-8 text.
        if (auto* bad = std::get_if<Refusal>(&value))
            refusal = *bad;
        else
            refusal = kKeys[i].read(choices, std::get<std::string>(value));
        // The message shows the value as written in the file, before unescaping.
        if (refusal) return KeyError(path, name, "value " + ShownValue(raw) + ": " + refusal->why);
    }
    // A readable text file without the section, or with only skipped lines in it, is still
    // refused.
    if (!any) return LoadError(path, "holds no choices: no section [" + std::string(kSection) + "] with keys");
    return choices;
}

InstallSettings MergeChoices(const InstallSettings& fromFile, const InstallSettings& fromCommandLine) {
    // A choice set on the command line wins over the file's. For example, Dir in the file gives
    // way when the command line also sets the folder; otherwise the file's value is kept.
    const auto pick = [](const auto& commandLine, const auto& file) { return commandLine ? commandLine : file; };
    InstallSettings merged;
    merged.folder = pick(fromCommandLine.folder, fromFile.folder);
    merged.group = pick(fromCommandLine.group, fromFile.group);
    merged.icons = pick(fromCommandLine.icons, fromFile.icons);
    merged.fileKinds = pick(fromCommandLine.fileKinds, fromFile.fileKinds);
    merged.language = pick(fromCommandLine.language, fromFile.language);
    merged.type = pick(fromCommandLine.type, fromFile.type);
    merged.convert = pick(fromCommandLine.convert, fromFile.convert);
    merged.closeApplications = pick(fromCommandLine.closeApplications, fromFile.closeApplications);
    return merged;
}

}  // namespace kl::cmdline
