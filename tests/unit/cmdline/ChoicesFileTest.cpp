// The choices file: what /SAVEINF writes reads back by /LOADINF to the same
// choices, on any code page; a file that is no choices file is refused with
// a message naming it and the key.
#include <gtest/gtest.h>

#include "cmdline/ChoicesFile.h"
#include "support/MemoryMachine.h"

namespace kl::test {
namespace {

using cmdline::CommandLineError;
using cmdline::InstallSettings;
using cmdline::InstallType;

// The default file that Load reads and RoundTrip writes.
const std::string kPath = "C:\\koralink.inf";

// Each test gets a fresh MemoryMachine, so files from one test never reach another.
class ChoicesFileTest : public ::testing::Test {
protected:
    // Reads the choices through the machine's files and profile reader, giving either settings or
    // a CommandLineError.
    cmdline::Checked<InstallSettings> Load(const std::string& path = kPath) {
        return cmdline::LoadChoices(machine.files, machine.profiles, path);
    }
    InstallSettings RoundTrip(const InstallSettings& choices) {
        const auto saved = cmdline::SaveChoices(machine.files, kPath, choices);
        // SaveChoices gives an error only on failure, so the message is streamed, and saved is
        // dereferenced, only when this check fails.
        EXPECT_FALSE(saved) << saved->message;
        const auto loaded = Load();
        if (const auto* error = std::get_if<CommandLineError>(&loaded)) ADD_FAILURE() << error->message;
        // On a load error the defaults are returned, so the caller's comparison fails instead of
        // std::get throwing.
        return std::get_if<InstallSettings>(&loaded) ? std::get<InstallSettings>(loaded) : InstallSettings{};
    }

    MemoryMachine machine;
};

TEST_F(ChoicesFileTest, EveryChoiceReadsBackExactlyInAnAsciiFile) {
    InstallSettings all;
    all.folder = "D:\\Фирма Мирел\\Факс 5 — 100% 日本";
    all.group = " Mirel 100%\\Koralink 5.0 😀";
    all.icons = cmdline::Icons{true, false, true};
    all.fileKinds = FileKindSet{FileKind::Fax, FileKind::LogBook, FileKind::RemoteScript};
    all.language = "Українська";
    all.type = InstallType::Client;
    all.convert = false;
    all.closeApplications = true;
    EXPECT_EQ(RoundTrip(all), all);
    // Every byte of the written file is below 0x80, because non-ASCII text is written
    // percent-escaped, as the next test shows for the folder.
    for (const char c : machine.files.Contents(kPath)) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);

    // Choices left to the defaults stay left, and empty lists stay empty.
    InstallSettings some;
    some.icons = cmdline::Icons{};
    some.fileKinds = FileKindSet{};
    some.convert = true;
    EXPECT_EQ(RoundTrip(some), some);
}

TEST_F(ChoicesFileTest, TheFileIsAProfileAnAdministratorCanRead) {
    InstallSettings choices;
    choices.folder = "C:\\Program Files\\Фирма";
    choices.icons = cmdline::Icons{true, true, false};
    choices.fileKinds = FileKindSet{FileKind::PhoneBook, FileKind::Fax};
    choices.type = InstallType::Server;
    ASSERT_FALSE(cmdline::SaveChoices(machine.files, kPath, choices));
    const std::string text = machine.files.Contents(kPath);
    // Some text comes before the [Setup] header, which follows a CRLF. The folder's non-ASCII
    // letters appear as %XX escapes of their UTF-8 bytes. Icons are listed in group, desktop
    // order, and types as KLX,BKL although the set names PhoneBook first.
    EXPECT_NE(text.find("\r\n[Setup]\r\n"
                        "Dir=C:\\Program Files\\%D0%A4%D0%B8%D1%80%D0%BC%D0%B0\r\n"
                        "Icons=group,desktop\r\n"
                        "Types=KLX,BKL\r\n"
                        "Type=server\r\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("Type=server\r\n"));
}

TEST_F(ChoicesFileTest, AHandWrittenFileInTheCodePageReads) {
    // The reader ignores the comment and the [other] section, matches section and key names in any
    // case and trims blanks. It strips the quotes around Dir, and the folder comes back without
    // its trailing backslash. Raw UTF-8 letters are read as written.
    machine.AddProfile(kPath,
                       "; written by hand\r\n"
                       "[other]\r\nDir=C:\\Elsewhere\r\n"
                       "[SETUP]\r\n"
                       "  dir = \"C:\\Program Files\\Фирма\\\" \r\n"
                       "ICONS=Desktop\r\n"
                       "types=klx, bkl\r\n"
                       "lang=Русский\r\n"
                       "convert=No\r\n");
    const auto loaded = Load();
    ASSERT_TRUE(std::holds_alternative<InstallSettings>(loaded)) << std::get<CommandLineError>(loaded).message;
    InstallSettings expected;
    expected.folder = "C:\\Program Files\\Фирма";
    expected.icons = cmdline::Icons{false, true, false};
    // "types=klx, bkl", with a blank after the comma, gives Fax and PhoneBook.
    expected.fileKinds = FileKindSet{FileKind::Fax, FileKind::PhoneBook};
    expected.language = "Русский";
    expected.convert = false;
    EXPECT_EQ(std::get<InstallSettings>(loaded), expected);
}

TEST_F(ChoicesFileTest, AFileThatIsNoChoicesFileIsRefusedNamingFileAndKey) {
    struct Case {
        const char* name;
        std::string bytes;  // none: no file
        const char* says;
    };
    // An empty bytes string means no file is added, which the "missing" case relies on. "program"
    // passes its length because its bytes hold zeros that would end a plain literal.
    const Case cases[] = {
        {"missing", "", "does not exist"},
        {"program", std::string("MZ\x90\0\x03\0\0\0\x04\0[Setup]\r\nDir=C:\\x\r\n", 28), "is not a text file"},
        {"control byte", "[Setup]\r\nDir=C:\\x\x1A\r\n", "is not a text file"},
        {"too large", "[Setup]\r\n" + std::string(70'000, ';'), "too large"},
        {"no section", "[Settings]\r\nDir=C:\\Fax\r\n", "holds no choices"},
        {"empty section", "[Setup]\r\n; nothing\r\n", "holds no choices"},
        {"unknown key", "[Setup]\r\nFolder=C:\\Fax\r\n", "key Folder: unknown key; the keys are Dir, Group"},
        {"key twice", "[Setup]\r\nDir=C:\\a\r\nDIR=C:\\b\r\n", "key DIR: given twice"},
        {"device", "[Setup]\r\nDir=C:\\Fax\\NUL\r\n",
         "key Dir: value \"C:\\Fax\\NUL\": the folder names the device NUL"},
        {"empty item", "[Setup]\r\nIcons=group,,\r\n", "key Icons: value \"group,,\": the list has an empty item"},
        {"bad type", "[Setup]\r\nTypes=XYZ\r\n", "key Types: value \"XYZ\""},
        {"bad yes", "[Setup]\r\nConvert=maybe\r\n", "key Convert: value \"maybe\": the value is neither yes nor no"},
        {"bad escape", "[Setup]\r\nGroup=100%\r\n", "key Group: value \"100%\": a % is not followed"},
        {"broken text", "[Setup]\r\nGroup=%FFx\r\n", "key Group: value \"%FFx\": the value is not valid UTF-8"},
        {"encoded device", "[Setup]\r\nDir=C:\\%4EUL\r\n", "names the device NUL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "C:\\" + std::string(c.name) + ".inf";
        if (!c.bytes.empty()) machine.files.AddFile(path, c.bytes);
        const auto loaded = Load(path);
        // A load that succeeds ends the whole test here, not just this case.
        const auto* error = std::get_if<CommandLineError>(&loaded);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->source, "/LOADINF");
        // Every refusal names the switch, then the path in quotes, before the reason.
        EXPECT_TRUE(error->message.starts_with("/LOADINF: \"" + path + "\"")) << error->message;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << error->message;
    }
}

TEST_F(ChoicesFileTest, FilesThatCannotBeOpenedOrWrittenAreErrorsNamingTheSwitch) {
    machine.files.AddFile(kPath, "[Setup]\r\nDir=C:\\Fax\r\n");
    // Opening is made to fail although the file exists, and the message carries the system's text
    // for that failure.
    machine.files.FailOpen(kPath);
    const auto loaded = Load();
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(loaded));
    EXPECT_EQ(std::get<CommandLineError>(loaded).message,
              "/LOADINF: \"C:\\koralink.inf\" cannot be read: Access is denied.");

    // Nothing was added under C:\\missing, so the file cannot be written there, and the error
    // names /SAVEINF rather than /LOADINF.
    const auto saved = cmdline::SaveChoices(machine.files, "C:\\missing\\koralink.inf", InstallSettings{});
    // SaveChoices returns a value only when it fails.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->source, "/SAVEINF");
    EXPECT_NE(saved->message.find("\"C:\\missing\\koralink.inf\" cannot be written"), std::string::npos);
}

// Choices that the command line sets replace the file's, an empty icon list included. Group and
// closeApplications are unset there, so they keep the file's values.
TEST(MergeChoicesTest, TheCommandLineWinsChoiceByChoice) {
    InstallSettings file;
    file.folder = "C:\\From file";
    file.group = "File group";
    file.icons = cmdline::Icons{true, true, true};
    file.convert = true;
    file.closeApplications = true;
    InstallSettings commandLine;
    commandLine.folder = "D:\\From switch";
    commandLine.icons = cmdline::Icons{};  // /ICONS= : none, over the file's three
    commandLine.convert = false;           // /NOCONVERT
    commandLine.type = InstallType::Client;

    InstallSettings expected = file;
    expected.folder = "D:\\From switch";
    expected.icons = cmdline::Icons{};
    expected.convert = false;
    expected.type = InstallType::Client;
    EXPECT_EQ(cmdline::MergeChoices(file, commandLine), expected);
}

}  // namespace
}  // namespace kl::test
