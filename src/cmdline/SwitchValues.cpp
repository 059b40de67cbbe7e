/*
 * Turns switch or choices-file text into typed values, or into a Refusal sentence that the caller
 * prefixes with the switch or key. Paths are normalized first and then judged by PathRules against
 * the length limit of their use. Subsets go through ReadSubset, indexed by the same name tables
 * the writers walk, so IconsText and FileKindsText give text the readers map back to the same
 * value.
 */
#include "cmdline/SwitchValues.h"

#include <span>

#include "cmdline/JoinTexts.h"
#include "cmdline/PathRules.h"
#include "cmdline/Utf8.h"
#include "text/CaseFold.h"

namespace kl::cmdline {
namespace {

// A language file's name beside the setup program, with room for its folder.
constexpr std::size_t kMaxLanguageLength = 64;

// Which of `names` a comma-separated list names, by table index. Blanks
// around an item are ignored; an empty list names none.
ValueOr<std::vector<bool>> ReadSubset(std::string_view text, std::span<const std::string_view> names) {
    // One flag per table entry, in table order; callers read the flags by index, so this order
    // must match the name table.
    std::vector<bool> named(names.size(), false);
    text = TrimBlanks(text);
    // A blank-only value means the empty subset, not an error.
    if (text.empty()) return named;
    while (true) {
        const auto comma = text.find(',');
        // With no comma, substr(0, npos) takes the rest of the text as the last item.
        const std::string_view item = TrimBlanks(text.substr(0, comma));
        // Catches ",group", "group,,desktop" and a trailing "group,": the last leaves an empty
        // remainder after the comma.
        if (item.empty()) return Refusal{"the list has an empty item"};
        std::size_t i = 0;
        while (i < names.size() && !text::TextEqual(item, names[i])) ++i;
        if (i == names.size())
            return Refusal{"the list holds " + ShownValue(item) + ", which is none of " + JoinTexts(names, ", ")};
        // A duplicate is refused even when spelled in another letter case, since the match above
        // ignores case.
        if (named[i]) return Refusal{"the list names " + std::string(names[i]) + " twice"};
        named[i] = true;
        // Trace " Group , desktop": "Group" sets index 0, the prefix through the comma is removed,
        // "desktop" sets index 1 and has no comma, so the flags are returned.
        if (comma == std::string_view::npos) return named;
        text.remove_prefix(comma + 1);
    }
}

ValueOr<std::string> PathOrRefusal(std::string path, const std::optional<std::string>& problem) {
    if (problem) return Refusal{*problem};
    return path;
}

}  // namespace

// Only blanks and tabs are trimmed; other whitespace stays part of the value.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

ValueOr<std::string> ReadFolder(std::string_view text) {
    // Normalized first, so "C:/Data//" is judged and returned as "C:\Data".
    std::string folder = NormalizeSeparators(text);
    // A drive's root is a folder of sound form: it is the machine that
    // refuses it as the installation's folder, as it refuses Program Files.
    if (IsDriveRoot(folder)) return folder + "\\";
    return PathOrRefusal(folder, FullPathProblem(folder, "the folder", kMaxFolderLength, false));
}

ValueOr<std::string> ReadFilePath(std::string_view text) {
    std::string path = NormalizeSeparators(text);
    // Unlike the folder, a log or choices file may be on a network share and may use the full path
    // limit.
    return PathOrRefusal(path, FullPathProblem(path, "the file", kMaxPathLength, true));
}

ValueOr<std::string> ReadGroup(std::string_view text) {
    std::string group = NormalizeSeparators(text);
    return PathOrRefusal(group, RelativePathProblem(group, "the group", kMaxGroupLength));
}

ValueOr<Icons> ReadIcons(std::string_view text) {
    auto subset = ReadSubset(text, kIconNames);
    // A refusal from ReadSubset is passed on unchanged; the caller adds the switch name.
    if (auto* refusal = std::get_if<Refusal>(&subset)) return *refusal;
    const auto& named = std::get<std::vector<bool>>(subset);
    // Indices follow kIconNames: group, desktop, quicklaunch.
    return Icons{named[0], named[1], named[2]};
}

ValueOr<FileKindSet> ReadFileKinds(std::string_view text) {
    auto subset = ReadSubset(text, kFileKindNames);
    if (auto* refusal = std::get_if<Refusal>(&subset)) return *refusal;
    const auto& named = std::get<std::vector<bool>>(subset);
    FileKindSet kinds;
    // kFileKindNames is built from kFileKinds in the same order, so flag i belongs to
    // kFileKinds[i].kind.
    for (std::size_t i = 0; i < named.size(); ++i) kinds.Set(kFileKinds[i].kind, named[i]);
    return kinds;
}

ValueOr<InstallType> ReadInstallType(std::string_view text) {
    if (text::TextEqual(text, InstallTypeText(InstallType::Server))) return InstallType::Server;
    if (text::TextEqual(text, InstallTypeText(InstallType::Client))) return InstallType::Client;
    return Refusal{"the installation type is neither server nor client"};
}

ValueOr<std::string> ReadLanguageName(std::string_view text) {
    // Checked on the raw text before anything could normalize a separator away, so a path is never
    // taken as a language name.
    if (text.find_first_of("\\/") != std::string_view::npos)
        return Refusal{"the language holds a \\ or /, which a language name cannot hold"};
    // Unlike the other paths, the text is judged as given, without NormalizeSeparators.
    return PathOrRefusal(std::string(text), RelativePathProblem(text, "the language", kMaxLanguageLength));
}

ValueOr<bool> ReadYesNo(std::string_view text) {
    if (text::TextEqual(text, YesNoText(true))) return true;
    if (text::TextEqual(text, YesNoText(false))) return false;
    return Refusal{"the value is neither yes nor no"};
}

std::string IconsText(const Icons& icons) {
    const bool named[] = {icons.group, icons.desktop, icons.quickLaunch};
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < kIconNames.size(); ++i)
        if (named[i]) names.push_back(kIconNames[i]);
    // Joined with a bare comma; ReadIcons trims blanks anyway, and the empty set gives empty text,
    // which reads back as none.
    return JoinTexts(names, ",");
}

std::string FileKindsText(const FileKindSet& kinds) {
    std::vector<std::string_view> names;
    for (const FileKindFacts& facts : kFileKinds)
        if (kinds.Has(facts.kind)) names.push_back(facts.name);
    return JoinTexts(names, ",");
}

// Any type other than Server gives "client".
std::string_view InstallTypeText(InstallType type) { return type == InstallType::Server ? "server" : "client"; }

std::string_view YesNoText(bool value) { return value ? "yes" : "no"; }

}  // namespace kl::cmdline
