// Fuzz target: the command-line parser. The input is either the arguments
// text as it is, or a row of pieces of switches (names, quotes, paths,
// device names, list items) that reach deeper than random bytes. Whatever
// the parser accepts must write back to the same options, go through the
// choices file unchanged and name its run log as /LOG says; whatever it
// refuses must get one short line that names the switch.
#include "FuzzScene.h"
#include "cmdline/ChoicesFile.h"
#include "cmdline/CommandLine.h"
#include "cmdline/PathRules.h"
#include "cmdline/Utf8.h"

namespace {

using namespace kl;

// Fragments that Pieces joins at random. They include switch names in both cases, separators,
// quotes, drive and share prefixes, reserved device names, dot folders, list words, non-ASCII text
// and stray bytes. Random input built from them forms switch lines that the parser reads far into.
// "/" appears twice, so it is drawn twice as often as other single entries.
constexpr std::string_view kPieces[] = {"/DIR=",
                                        "/dir=",
                                        "/GROUP=",
                                        "/ICONS=",
                                        "/TYPES=",
                                        "/LANG=",
                                        "/TYPE=",
                                        "/SILENT",
                                        "/VERYSILENT",
                                        "/NOCONVERT",
                                        "/CLOSEAPPLICATIONS",
                                        "/LOG=",
                                        "/SAVEINF=",
                                        "/LOADINF=",
                                        "/?",
                                        "/HELP",
                                        "/",
                                        "=",
                                        " ",
                                        "\t",
                                        "\"",
                                        "\\",
                                        "/",
                                        ",",
                                        "C:",
                                        "C:\\",
                                        "\\\\srv\\share\\",
                                        "Program Files",
                                        "NUL",
                                        "com1",
                                        ".",
                                        "..",
                                        "group",
                                        "desktop",
                                        "quicklaunch",
                                        "KLX",
                                        "kla",
                                        "server",
                                        "Client",
                                        "English",
                                        "Фирма",
                                        "😀",
                                        "%",
                                        "?",
                                        "a.log",
                                        "\xFF",
                                        "\x01",
                                        "x"};

// Each fragment is picked by one input byte modulo the table size. Once the bytes run out, Number
// returns 0, so every later pick is "/DIR=". Example: a 10-byte input spends byte 1 on the mode,
// picks nine fragments from bytes 2 to 10, and ends with "/DIR=".
std::string Pieces(fuzz::InputReader& input, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += kPieces[input.Number(std::size(kPieces))];
    return text;
}

// A folder, when present, must be one character, a colon and a backslash, followed by at least one
// more character. It must not end in a backslash. Its length is measured in UTF-16 units, not
// UTF-8 bytes, against kMaxFolderLength.
void CheckFolder(const std::optional<std::string>& folder) {
    if (!folder) return;
    fuzz::Require(folder->size() >= 4 && (*folder)[1] == ':' && (*folder)[2] == '\\', "a full path on a drive");
    fuzz::Require(!folder->ends_with('\\'), "no trailing backslash");
    fuzz::Require(cmdline::Utf16Length(*folder) <= cmdline::kMaxFolderLength, "within the folder limit");
}

// First round trip: SwitchesText writes the options back as switches, and parsing that text must
// give the options as Checked<UnattendedOptions> makes them. Then the choices go through a choices
// file on a fresh in-memory machine that has no failures set.
void CheckAccepted(const cmdline::UnattendedOptions& options) {
    CheckFolder(options.choices.folder);
    const std::string text = cmdline::SwitchesText(options);
    const auto again = cmdline::ParseCommandLine(text);
    fuzz::Require(again == cmdline::Checked<cmdline::UnattendedOptions>(options), "switches read back the same");

    test::MemoryMachine machine;
    // SaveChoices must return an empty or false result here, since nothing on this machine is set
    // to fail.
    fuzz::Require(!cmdline::SaveChoices(machine.files, "C:\\c.inf", options.choices), "the choices file is written");
    const auto loaded = cmdline::LoadChoices(machine.files, machine.profiles, "C:\\c.inf");
    // Choices equal to a default InstallSettings need not read back. Only when some choice differs
    // must the loaded file equal them.
    const bool any = options.choices != cmdline::InstallSettings{};
    fuzz::Require(!any || loaded == cmdline::Checked<cmdline::InstallSettings>(options.choices),
                  "the choices file reads back the same");
}

// When a refusal has a source, its message must start with that source and ": ". Every refusal
// must stay under 400 bytes, hold no CR or LF and be valid UTF-8.
void CheckRefused(const cmdline::CommandLineError& error) {
    fuzz::Require(error.source.empty() || error.message.starts_with(error.source + ": "), "the message names it");
    fuzz::Require(error.message.size() < 400, "a short message");
    fuzz::Require(error.message.find_first_of("\r\n") == std::string::npos, "one line");
    fuzz::Require(cmdline::IsValidUtf8(error.message), "readable text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    // The first byte picks the mode: even takes the rest as raw arguments, odd builds a row of
    // fragments. An empty input gives mode 0 and an empty line.
    const std::string arguments = input.Number(2) == 0 ? input.Rest() : Pieces(input, size);
    const auto parsed = cmdline::ParseCommandLine(arguments);
    // LogFileOf reads /LOG from the raw text without the full parse, so the two readers can be
    // compared.
    const auto logFile = cmdline::LogFileOf(arguments);
    if (const auto* options = std::get_if<cmdline::UnattendedOptions>(&parsed)) {
        // On every line the parser accepts, the two readers of /LOG must agree.
        fuzz::Require(logFile == options->logFile, "an accepted line logs where its /LOG says");
        CheckAccepted(*options);
    } else {
        CheckRefused(std::get<cmdline::CommandLineError>(parsed));
    }
    return 0;
}
