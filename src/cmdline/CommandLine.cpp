/*
 * Reads the switches of setup.exe from one line of text and writes them back out. Split breaks the
 * line into arguments at blanks and quotes. ApplyArgument finds each argument's row in kSwitches
 * by name, in any letter case, uses one seen flag per row to refuse a repeat, and checks that a
 * value is given exactly where the row expects one. It then calls the row's apply function, which
 * stores into UnattendedOptions or returns a Refusal that becomes a CommandLineError naming the
 * switch. LogFileOf and AsksForSilence only scan the split arguments, so they still answer for a
 * line that ParseCommandLine refuses.
 */
#include "cmdline/CommandLine.h"

#include <array>
#include <optional>
#include <vector>

#include "cmdline/JoinTexts.h"
#include "cmdline/SwitchValues.h"
#include "cmdline/Utf8.h"
#include "text/CaseFold.h"

namespace kl::cmdline {
namespace {

using Apply = std::optional<Refusal> (*)(UnattendedOptions&, std::string_view);

// One row of kSwitches: ApplyArgument reads valueHint both to decide whether "=" is required or
// refused and to show the expected form in the error.
struct Switch {
    std::string_view name;       // upper case, without "/"
    std::string_view valueHint;  // what follows "=", empty for a switch without value
    Apply apply;
};

// A second silence switch is refused here; the same switch given twice never gets this far, as the
// seen check in ApplyArgument stops it first.
std::optional<Refusal> SetSilence(UnattendedOptions& options, Silence silence) {
    if (options.silence != Silence::None) return Refusal{"/SILENT and /VERYSILENT exclude each other"};
    options.silence = silence;
    return std::nullopt;
}

std::optional<Refusal> NoConvert(UnattendedOptions& options, std::string_view) {
    options.choices.convert = false;
    return std::nullopt;
}

std::optional<Refusal> CloseApplications(UnattendedOptions& options, std::string_view) {
    options.choices.closeApplications = true;
    return std::nullopt;
}

std::optional<Refusal> NoRestart(UnattendedOptions& options, std::string_view) {
    options.noRestart = true;
    return std::nullopt;
}

std::optional<Refusal> WhatIf(UnattendedOptions& options, std::string_view) {
    options.whatIf = true;
    return std::nullopt;
}

std::optional<Refusal> Help(UnattendedOptions& options, std::string_view) {
    options.help = true;
    return std::nullopt;
}

// The position of each row is its index into the seen flags, so the array size must equal the
// number of rows; "?" and "HELP" are separate rows and so are tracked apart.
constexpr std::array<Switch, 17> kSwitches{{
    {"SILENT", "", [](UnattendedOptions& o, std::string_view) { return SetSilence(o, Silence::Silent); }},
    {"VERYSILENT", "", [](UnattendedOptions& o, std::string_view) { return SetSilence(o, Silence::VerySilent); }},
    {"DIR", "folder", [](UnattendedOptions& o, std::string_view v) { return Store(ReadFolder(v), o.choices.folder); }},
    {"GROUP", "name", [](UnattendedOptions& o, std::string_view v) { return Store(ReadGroup(v), o.choices.group); }},
    {"ICONS", "list", [](UnattendedOptions& o, std::string_view v) { return Store(ReadIcons(v), o.choices.icons); }},
    {"TYPES", "list",
     [](UnattendedOptions& o, std::string_view v) { return Store(ReadFileKinds(v), o.choices.fileKinds); }},
    {"LANG", "name",
     [](UnattendedOptions& o, std::string_view v) { return Store(ReadLanguageName(v), o.choices.language); }},
    {"TYPE", "server|client",
     [](UnattendedOptions& o, std::string_view v) { return Store(ReadInstallType(v), o.choices.type); }},
    {"NOCONVERT", "", NoConvert},
    {"CLOSEAPPLICATIONS", "", CloseApplications},
    {"NORESTART", "", NoRestart},
    {"WHATIF", "", WhatIf},
    {"LOG", "file", [](UnattendedOptions& o, std::string_view v) { return Store(ReadFilePath(v), o.logFile); }},
    {"SAVEINF", "file", [](UnattendedOptions& o, std::string_view v) { return Store(ReadFilePath(v), o.saveInfFile); }},
    {"LOADINF", "file", [](UnattendedOptions& o, std::string_view v) { return Store(ReadFilePath(v), o.loadInfFile); }},
    {"?", "", Help},
    {"HELP", "", Help},
}};

// Only space and tab separate arguments, both inside Split and when Quoted decides whether to add
// quotes.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// With an empty source the message is the bare text; otherwise it is "source: what", for example
// "/DIR: given twice; give each switch once".
CommandLineError Error(std::string source, std::string_view what) {
    std::string message = source.empty() ? std::string(what) : source + ": " + std::string(what);
    return {std::move(source), std::move(message)};
}

// The "/NAME" part of an argument, shortened for a message.
std::string SourceOf(std::string_view argument) {
    // Cuts at the first "=", so "/DIR=C:\x" is reported as "/DIR", shortened further by Printable.
    return Printable(argument.substr(0, argument.find('=')), kShownBytes);
}

// The arguments with their quotes removed, as far as they are whole: an
// argument whose quote is left open ends the list with an error.
struct SplitLine {
    // Holds the arguments completed before any error, which LogFileOf and AsksForSilence still
    // use.
    std::vector<std::string> arguments;
    std::optional<CommandLineError> error;
};

// A quote only toggles whether blanks split the text, so /DIR="C:\x y" and "/DIR=C:\x y" both give
// /DIR=C:\x y, and "" gives an empty argument.
SplitLine Split(std::string_view text) {
    SplitLine split;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // Blanks at the end of the line produce no empty argument.
        if (i == text.size()) return split;
        std::string argument;
        bool quoted = false;
        for (; i < text.size() && (quoted || !IsBlank(text[i])); ++i) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                argument += text[i];
        }
        // The text gathered so far, from the open quote to the end of the line, is named in the
        // error.
        if (quoted) {
            split.error = Error(SourceOf(argument), "a quote is left open");
            return split;
        }
        split.arguments.push_back(std::move(argument));
    }
}

// Returns a pointer into kSwitches, so callers may compare results by identity, as LogFileOf and
// AsksForSilence do, and ApplyArgument derives the row index from it.
const Switch* FindSwitch(std::string_view name) {
    for (const auto& s : kSwitches)
        if (text::TextEqual(name, s.name)) return &s;
    return nullptr;
}

std::optional<CommandLineError> ApplyArgument(UnattendedOptions& options, std::vector<bool>& seen,
                                              std::string_view argument) {
    // Checked first, so no later message quotes bytes that are not UTF-8.
    if (!IsValidUtf8(argument)) return Error(SourceOf(argument), "not valid text");
    // Reached by a quoted empty argument "" on the line, since Split drops its quotes.
    if (argument.empty()) return Error({}, "an empty argument \"\" is not a switch; /? lists the switches");
    if (!argument.starts_with('/'))
        return Error(SourceOf(argument), "not a switch; switches begin with /, and /? lists them");
    const auto equals = argument.find('=');
    // The name runs from after "/" up to "=": for "/DIR=C:\x", equals is 4 and substr(1, 3) gives
    // "DIR"; with no "=" the npos length takes the rest.
    const Switch* s = FindSwitch(argument.substr(1, equals == std::string_view::npos ? equals : equals - 1));
    if (!s) return Error(SourceOf(argument), "unknown switch; /? lists the switches");
    // The error names the switch by its table spelling, so "/dir" is reported as "/DIR".
    const std::string source = std::string("/").append(s->name);
    const std::size_t index = static_cast<std::size_t>(s - kSwitches.data());
    // The flag is set before the value is checked, so a repeat is refused even when the first one
    // carried a bad value.
    if (seen[index]) return Error(source, "given twice; give each switch once");
    seen[index] = true;
    if (s->valueHint.empty() && equals != std::string_view::npos) return Error(source, "takes no value");
    if (!s->valueHint.empty() && equals == std::string_view::npos)
        return Error(source, "needs a value, as " + source + "=" + std::string(s->valueHint));
    // Switches without a value get an empty view.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : argument.substr(equals + 1);
    if (auto refusal = s->apply(options, value)) {
        // A valueless switch has no value to show, for example "/VERYSILENT: /SILENT and
        // /VERYSILENT exclude each other".
        if (s->valueHint.empty()) return Error(source, refusal->why);
        return Error(source, "value " + ShownValue(value) + ": " + refusal->why);
    }
    return std::nullopt;
}

// Adds quotes only around a value holding a blank or tab, which is what makes Split read it back
// as a single argument.
std::string Quoted(std::string_view value) {
    if (value.find_first_of(" \t") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    quoted.append(value).append("\"");
    return quoted;
}

}  // namespace

Checked<UnattendedOptions> ParseCommandLine(std::string_view arguments) {
    const SplitLine split = Split(arguments);
    // A quote left open refuses the line before any switch is applied.
    if (split.error) return *split.error;
    UnattendedOptions options;
    std::vector<bool> seen(kSwitches.size(), false);
    for (const auto& argument : split.arguments)
        if (auto error = ApplyArgument(options, seen, argument)) return *error;
    // The plan of /WHATIF goes to the run log, without a window: the wizard
    // would show pages of an installation that is not made.
    if (options.whatIf && options.silence == Silence::None)
        return Error("/WHATIF", "only with /SILENT or /VERYSILENT: the wizard makes the installation it shows");
    // This check follows the silence check, so /WHATIF alone is reported as missing silence rather
    // than missing /LOG.
    if (options.whatIf && !options.logFile)
        return Error("/WHATIF", "needs /LOG=file, the file the plan of the installation is written to");
    return options;
}

std::optional<std::string> LogFileOf(std::string_view arguments) {
    for (const auto& argument : Split(arguments).arguments) {
        const auto equals = argument.find('=');
        // An argument without "=" or with an unknown name gives a different pointer from the LOG
        // row and is skipped.
        if (equals == std::string::npos || !argument.starts_with('/') ||
            FindSwitch(std::string_view(argument).substr(1, equals - 1)) != FindSwitch("LOG"))
            continue;
        // The first /LOG decides, as a second one is itself the error.
        if (!IsValidUtf8(argument)) return std::nullopt;
        // Uses the same path check as /LOG in ParseCommandLine, so an unusable path gives none
        // instead of a log file.
        auto path = ReadFilePath(std::string_view(argument).substr(equals + 1));
        if (auto* file = std::get_if<std::string>(&path)) return std::move(*file);
        return std::nullopt;
    }
    return std::nullopt;
}

bool AsksForSilence(std::string_view arguments) {
    for (const auto& argument : Split(arguments).arguments) {
        // "/SILENT=x" is not counted, since the silent switches take no value.
        if (!argument.starts_with('/') || argument.find('=') != std::string::npos) continue;
        const auto found = FindSwitch(std::string_view(argument).substr(1));
        if (found == FindSwitch("SILENT") || found == FindSwitch("VERYSILENT")) return true;
    }
    return false;
}

std::string SwitchesText(const UnattendedOptions& options) {
    std::vector<std::string> parts;
    // The order of these pushes is the fixed order the header promises; each part comes out as a
    // switch ParseCommandLine accepts again.
    if (options.help) parts.emplace_back("/?");
    if (options.silence == Silence::Silent) parts.emplace_back("/SILENT");
    if (options.silence == Silence::VerySilent) parts.emplace_back("/VERYSILENT");
    const InstallSettings& c = options.choices;
    if (c.folder) parts.push_back("/DIR=" + Quoted(*c.folder));
    if (c.group) parts.push_back("/GROUP=" + Quoted(*c.group));
    if (c.icons) parts.push_back("/ICONS=" + IconsText(*c.icons));
    if (c.fileKinds) parts.push_back("/TYPES=" + FileKindsText(*c.fileKinds));
    if (c.language) parts.push_back("/LANG=" + Quoted(*c.language));
    if (c.type) parts.push_back("/TYPE=" + std::string(InstallTypeText(*c.type)));
    // Comparing the optional with false is true only when convert is set and false; an unset
    // choice writes nothing.
    if (c.convert == false) parts.emplace_back("/NOCONVERT");
    if (c.closeApplications == true) parts.emplace_back("/CLOSEAPPLICATIONS");
    if (options.logFile) parts.push_back("/LOG=" + Quoted(*options.logFile));
    if (options.saveInfFile) parts.push_back("/SAVEINF=" + Quoted(*options.saveInfFile));
    if (options.loadInfFile) parts.push_back("/LOADINF=" + Quoted(*options.loadInfFile));
    if (options.noRestart) parts.emplace_back("/NORESTART");
    if (options.whatIf) parts.emplace_back("/WHATIF");
    return JoinTexts(parts, " ");
}

}  // namespace kl::cmdline
