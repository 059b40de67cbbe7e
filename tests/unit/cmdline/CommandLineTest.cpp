// The switches of setup.exe: command lines that must be refused, each with a
// message naming the switch, and command lines that must be read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cmdline/CommandLine.h"
#include "cmdline/HelpText.h"

namespace kl::test {
namespace {

using cmdline::CommandLineError;
using cmdline::Icons;
using cmdline::InstallType;
using cmdline::ParseCommandLine;
using cmdline::Silence;
using cmdline::UnattendedOptions;

// One command line that must be refused, with what its error must say.
struct Hostile {
    std::string arguments;
    const char* source;  // the switch the message names first; empty when none is to blame
    const char* says;    // part of the message
};

// Switch names match in any case and are reported in upper case, as "/dir=" shows, while unknown
// ones are reported as typed. Control characters and bytes that are not valid text appear as "?"
// in the reported name. The long folder reports 40003 characters: "C:\\" and 40000 letters.
const Hostile kHostile[] = {
    {"/FOO", "/FOO", "unknown switch"},
    {"/VERYSILENT /Dirs=C:\\Fax", "/Dirs", "unknown switch"},
    {"setup", "setup", "not a switch"},
    {"-SILENT", "-SILENT", "not a switch"},
    {"/SILENT \"\"", "", "empty argument"},
    {"/dir=", "/DIR", "the folder is empty"},
    {"/DIR=\"\"", "/DIR", "the folder is empty"},
    {"/DIR", "/DIR", "needs a value, as /DIR=folder"},
    {"/DIR=C:\\NUL", "/DIR", "names the device NUL"},
    {"/DIR=C:\\Fax\\com1.txt\\Data", "/DIR", "names the device COM1"},
    {"/DIR=\"C:\\Fax\\Lpt9 .log\"", "/DIR", "names the device LPT9"},
    {"/DIR=C:\\Con", "/DIR", "names the device CON"},
    {"/DIR=C:\\Fax\\LPT³.txt", "/DIR", "names the device LPT³"},
    {"/DIR=C:\\" + std::string(40'000, 'a'), "/DIR", "is 40003 characters long; at most 200 are allowed"},
    {"/DIR=Fax", "/DIR", "not a full path"},
    {"/DIR=C:Fax", "/DIR", "not a full path"},
    {"/DIR=\\\\server\\share\\Fax", "/DIR", "is on a network share"},
    {"/DIR=C:\\Fax\\..\\Windows", "/DIR", "\"..\""},
    {"/DIR=C:\\Fax?", "/DIR", "the character ?"},
    {"/DIR=C:\\Fax:2", "/DIR", "the character :"},
    {"\"/DIR=C:\\Fax \\Data\"", "/DIR", "ends with a blank or a dot"},
    {"/DIR=C:\\Fax.", "/DIR", "ends with a blank or a dot"},
    {"/DIR=\"C:\\Program Files", "/DIR", "a quote is left open"},
    {"\"/DIR=C:\\x y", "/DIR", "a quote is left open"},
    {"/DIR=C:\\a /dir=C:\\b", "/DIR", "given twice"},
    {"/SILENT /LOG=C:\\a.log /silent", "/SILENT", "given twice"},
    {"/SILENT /VERYSILENT", "/VERYSILENT", "exclude each other"},
    {"/WHATIF /LOG=C:\\plan.txt", "/WHATIF", "only with /SILENT or /VERYSILENT"},
    {"/VERYSILENT /WHATIF", "/WHATIF", "needs /LOG=file"},
    {"/SILENT /WHATIF=yes /LOG=C:\\plan.txt", "/WHATIF", "takes no value"},
    {"/SILENT=yes", "/SILENT", "takes no value"},
    {"/HELP=", "/HELP", "takes no value"},
    {"/TYPES=XYZ", "/TYPES", "\"XYZ\", which is none of KLX, KLC, KLG, BKL, KLS, MIX, KLA"},
    {"/TYPES=KLX,klx", "/TYPES", "names KLX twice"},
    {"/TYPES", "/TYPES", "needs a value"},
    {"/ICONS=group,,", "/ICONS", "an empty item"},
    {"/ICONS=,group", "/ICONS", "an empty item"},
    {"/ICONS=group,start", "/ICONS", "\"start\", which is none of group, desktop, quicklaunch"},
    {"/TYPE=both", "/TYPE", "neither server nor client"},
    {"/TYPE", "/TYPE", "needs a value, as /TYPE=server|client"},
    {"/LANG=", "/LANG", "the language is empty"},
    {"/LANG=..\\English", "/LANG", "\\ or /"},
    {"/LANG=Eng?", "/LANG", "the character ?"},
    {"/GROUP=", "/GROUP", "the group is empty"},
    {"/GROUP=\\Mirel", "/GROUP", "begins with a backslash"},
    {"/GROUP=Mirel\\..\\..\\Fax", "/GROUP", "\"..\""},
    {"/GROUP=C:\\Mirel", "/GROUP", "the character :"},
    {"/GROUP=" + std::string(121, 'g'), "/GROUP", "at most 120"},
    {"/LOG=install.log", "/LOG", "not a full path"},
    {"/LOG=C:\\", "/LOG", "the root of a drive"},
    {"/LOG=C:\\logs\\aux.log", "/LOG", "names the device AUX"},
    {"/SAVEINF=C:\\" + std::string(257, 's'), "/SAVEINF", "at most 259"},
    {"/LOADINF=\\\\server\\share", "/LOADINF", "nothing in it"},
    {"/GROUP=Mirel\xFF", "/GROUP", "not valid text"},
    {"/GR\xFFOUP=Mirel", "/GR?OUP", "not valid text"},
    {"/FOO\x01", "/FOO?", "unknown switch"},
};

TEST(CommandLineTest, HostileLinesAreRefusedNamingTheSwitch) {
    for (const auto& c : kHostile) {
        SCOPED_TRACE(c.arguments.substr(0, 80));
        const auto parsed = ParseCommandLine(c.arguments);
        const auto* error = std::get_if<CommandLineError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->source, c.source);
        // An empty source, as for an empty quoted argument, checks only the message fragment.
        if (*c.source) {
            EXPECT_TRUE(error->message.starts_with(std::string(c.source) + ": ")) << error->message;
        }
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
        // One line, short enough for a message box and a log line whatever the input.
        EXPECT_LT(error->message.size(), 300u) << error->message;
        EXPECT_EQ(error->message.find('\n'), std::string::npos);
    }
}

// A line that must be read, and how it changes the default options.
struct Good {
    std::string arguments;
    // Applied to default UnattendedOptions to build the expected result; an empty lambda means the
    // line changes nothing.
    std::function<void(UnattendedOptions&)> expect;
};

const std::string kCyrillicDir = "C:\\Фирма Мирел\\Факс 5";

// Empty lines and lines of blanks alone give the defaults.
const Good kGood[] = {
    {"", [](UnattendedOptions&) {}},
    {" \t  ", [](UnattendedOptions&) {}},
    {"/VERYSILENT /DIR=\"C:\\Program Files\\Mirel\\Koralink\"",
     [](UnattendedOptions& o) {
         o.silence = Silence::VerySilent;
         o.choices.folder = "C:\\Program Files\\Mirel\\Koralink";
     }},
    {"\"/DIR=C:\\x y\"", [](UnattendedOptions& o) { o.choices.folder = "C:\\x y"; }},
    // A backslash before the closing quote is part of the folder, not an escape.
    {"/dir=\"C:\\Program Files\\\" /silent",
     [](UnattendedOptions& o) {
         // The folder's trailing backslash is then dropped, as any trailing separator is. Likewise
         // "c:/Fax//Data/" gives "c:\\Fax\\Data", with slashes turned into backslashes and doubled
         // ones merged.
         o.choices.folder = "C:\\Program Files";
         o.silence = Silence::Silent;
     }},
    {"/DIR=c:/Fax//Data/", [](UnattendedOptions& o) { o.choices.folder = "c:\\Fax\\Data"; }},
    // A drive's root is read; the folder page's rules refuse it later.
    {"/DIR=C:\\", [](UnattendedOptions& o) { o.choices.folder = "C:\\"; }},
    {"/DIR=d:", [](UnattendedOptions& o) { o.choices.folder = "d:\\"; }},
    {"/VERYSILENT /DIR=\"" + kCyrillicDir + "\" /LOG=C:\\install-run.log",
     [](UnattendedOptions& o) {
         o.silence = Silence::VerySilent;
         // Non-ASCII letters in a quoted folder pass through unchanged.
         o.choices.folder = kCyrillicDir;
         o.logFile = "C:\\install-run.log";
     }},
    // The limit counts characters as the system does, not bytes.
    {"/DIR=C:\\" + std::string(197, 'd'),
     [](UnattendedOptions& o) { o.choices.folder = "C:\\" + std::string(197, 'd'); }},
    {"/DIR=C:\\" +
         [] {
             std::string s;
             // 197 Cyrillic letters make a folder of 200 characters but 397 bytes, which is
             // accepted because the limit of 200 counts characters.
             for (int i = 0; i < 197; ++i) s += "ф";
             return s;
         }(),
     [](UnattendedOptions& o) {
         std::string s = "C:\\";
         for (int i = 0; i < 197; ++i) s += "ф";
         o.choices.folder = s;
     }},
    {"/DIR=C:\\Console\\Nullsoft\\com10",
     [](UnattendedOptions& o) { o.choices.folder = "C:\\Console\\Nullsoft\\com10"; }},
    {"/Icons= /Types=",
     [](UnattendedOptions& o) {
         // An empty value sets the choice to an empty list.
         o.choices.icons = Icons{};
         o.choices.fileKinds = FileKindSet{};
     }},
    {"/ICONS=Desktop,GROUP /TYPES=kla,klx,Bkl",
     [](UnattendedOptions& o) {
         // Items match in any case and in any order: "Desktop,GROUP" sets group and desktop, and
         // kla, klx, Bkl give RemoteScript, Fax and PhoneBook.
         o.choices.icons = Icons{true, true, false};
         o.choices.fileKinds = FileKindSet{FileKind::Fax, FileKind::PhoneBook, FileKind::RemoteScript};
     }},
    {"\"/ICONS=group, quicklaunch\"",
     [](UnattendedOptions& o) {
         // A blank after the comma is accepted inside the quoted argument.
         o.choices.icons = Icons{true, false, true};
     }},
    {"/GROUP=\"Mirel\\Koralink 5.0\"", [](UnattendedOptions& o) { o.choices.group = "Mirel\\Koralink 5.0"; }},
    {"/LANG=English /TYPE=Client /NOCONVERT /CloseApplications",
     [](UnattendedOptions& o) {
         // The value of /TYPE matches in any case, and /NOCONVERT and /CloseApplications set their
         // flags.
         o.choices.language = "English";
         o.choices.type = InstallType::Client;
         o.choices.convert = false;
         o.choices.closeApplications = true;
     }},
    {"/LOG=\\\\server\\logs\\pc.log /SAVEINF=C:\\a.inf /LOADINF=\"D:\\Deploy files\\b.inf\"",
     [](UnattendedOptions& o) {
         // Unlike /DIR, /LOG accepts a path on a network share, and /LOADINF keeps the blanks
         // inside its quotes.
         o.logFile = "\\\\server\\logs\\pc.log";
         o.saveInfFile = "C:\\a.inf";
         o.loadInfFile = "D:\\Deploy files\\b.inf";
     }},
    {"/whatif /SILENT /LOG=C:\\plan.txt",
     [](UnattendedOptions& o) {
         // /WHATIF is read when /SILENT and /LOG come with it, in any order.
         o.whatIf = true;
         o.silence = Silence::Silent;
         o.logFile = "C:\\plan.txt";
     }},
    {"/?", [](UnattendedOptions& o) { o.help = true; }},
    {"/help /SILENT",
     [](UnattendedOptions& o) {
         // Asking for help does not stop the other switches from being read.
         o.help = true;
         o.silence = Silence::Silent;
     }},
};

// Each good line must parse to its expected options, and SwitchesText must write those options as
// a line that parses back to them.
TEST(CommandLineTest, GoodLinesAreReadAndWriteBackToTheSameOptions) {
    for (const auto& c : kGood) {
        SCOPED_TRACE(c.arguments.substr(0, 80));
        UnattendedOptions expected;
        c.expect(expected);
        const auto parsed = ParseCommandLine(c.arguments);
        const auto* error = std::get_if<CommandLineError>(&parsed);
        ASSERT_EQ(error, nullptr) << error->message;
        EXPECT_EQ(std::get<UnattendedOptions>(parsed), expected);
        const std::string again = cmdline::SwitchesText(expected);
        // The options are wrapped in the parse result's variant type so that both sides compare as
        // results.
        EXPECT_EQ(ParseCommandLine(again), decltype(parsed)(expected)) << again;
    }
}

// LogFileOf finds the run log even in a line that is refused, and gives nothing when the /LOG
// value itself is unusable or never read.
TEST(CommandLineTest, ARefusedLineStillNamesItsRunLog) {
    // With /LOG given twice the first one wins. A device name as the log, a quote left open that
    // swallows the /LOG, "/LOGS" and a bare /LOG each give nothing.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/VERYSILENT /log=C:\\run.log /TYPES=XYZ", "C:\\run.log"},
        {"/LOG=\"D:\\Deploy logs\\run.log\" /DIR=\"C:\\Program Files", "D:\\Deploy logs\\run.log"},
        {"/LOG=C:\\a.log /LOG=C:\\b.log", "C:\\a.log"},
        {"/TYPES=XYZ", std::nullopt},
        {"/LOG=C:\\NUL /LOG=C:\\b.log", std::nullopt},
        {"/DIR=\"C:\\x /LOG=C:\\a.log", std::nullopt},
        {"/LOGS=C:\\a.log /LOG", std::nullopt},
    };
    for (const auto& [line, log] : cases) EXPECT_EQ(cmdline::LogFileOf(line), log) << line;
}

// Every switch the parser accepts must appear in the help text, and a sample line that uses it
// must parse.
TEST(CommandLineTest, HelpListsEverySwitchTheParserKnows) {
    const std::string help = cmdline::HelpText();
    // The /WHATIF sample carries /SILENT and /LOG because /WHATIF is refused without them.
    const std::pair<const char*, const char*> switches[] = {
        {"/SILENT", "/SILENT"},
        {"/VERYSILENT", "/VERYSILENT"},
        {"/DIR=", "/DIR=C:\\Fax"},
        {"/GROUP=", "/GROUP=Fax"},
        {"/ICONS=", "/ICONS="},
        {"/TYPES=", "/TYPES="},
        {"/LANG=", "/LANG=English"},
        {"/TYPE=", "/TYPE=server"},
        {"/NOCONVERT", "/NOCONVERT"},
        {"/CLOSEAPPLICATIONS", "/CLOSEAPPLICATIONS"},
        {"/NORESTART", "/NORESTART"},
        {"/WHATIF", "/SILENT /WHATIF /LOG=C:\\plan.txt"},
        {"/LOG=", "/LOG=C:\\a.log"},
        {"/SAVEINF=", "/SAVEINF=C:\\a.inf"},
        {"/LOADINF=", "/LOADINF=C:\\a.inf"},
        {"/?", "/?"},
        {"/HELP", "/HELP"},
    };
    for (const auto& [name, line] : switches) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
        EXPECT_TRUE(std::holds_alternative<UnattendedOptions>(ParseCommandLine(line))) << line;
    }
}

}  // namespace
}  // namespace kl::test
