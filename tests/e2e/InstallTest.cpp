// A whole installation from the standard sample medium, as a user makes it:
// every page with its proposals, Install, the finish page. It changes the
// machine for good, so it runs in a Wine prefix of its own (own-prefix).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

namespace fs = std::filesystem;

// Copying a whole installation takes far longer than reacting to a click, so the finish page gets
// its own minute.
constexpr Milliseconds kInstallTimeout{60000};

// Reads a file as lines and drops a trailing carriage return from each, so CRLF lines compare
// equal to plain strings. A missing file gives no lines.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class Install : public SetupSession {};

TEST_F(Install, TheSampleMediumInstallsAndTheFinishPageEndsTheProgram) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    auto control = [&](const wchar_t* name) { return FindControl(wizard, name); };
    HWND path = WalkToFolderPage(wizard);
    ASSERT_NE(path, nullptr);
    // The proposed folder is kept as the install target, and the file and log checks below are
    // made against it.
    const std::wstring installDir = Text(path);

    // Shortcuts, group, file types, summary, then Install.
    for (const wchar_t* shown : {L"AddLinkToStartCBx", L"GroupLbx", L"KLXCBx", L"Label4"})
        ASSERT_TRUE(NextPage(wizard, shown)) << "no page with " << fs::path(shown);
    // On the summary page the Next button carries the install caption, and clicking it starts the
    // installation.
    ASSERT_EQ(Caption(control(L"NextBtn")), L"Установить");
    Click(control(L"NextBtn"));
    // The finish page is recognised by the Next button's caption changing, polled for up to
    // kInstallTimeout.
    ASSERT_TRUE(WaitUntil([&] { return Caption(control(L"NextBtn")) == L"Готово"; }, kInstallTimeout))
        << "no finish page";
    EXPECT_TRUE(IsVisible(control(L"RunProgGroupCBx")));
    EXPECT_EQ(WizardText(wizard, L"RunProgCBx"), L"Запустить программу");
    EXPECT_EQ(WizardText(wizard, L"RunProgGroupCBx"), L"Открыть программную группу");
    EXPECT_FALSE(IsVisible(control(L"CancelBtn")));

    const fs::path folder(installDir);
    for (const char* file : {"koralink.exe", "logbook.exe", "kluninst.exe", "koralink.ini", "koralink.url",
                             "mailto.url", "tutorial.url", "COVER\\standard.klc", "read_2k.txt"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    // The first three lines of install.log must be the start, version and root folder lines. The
    // folder and file lines are checked only for presence, except the last line, which must name
    // the ini file.
    const std::vector<std::string> log = Lines(folder / "install.log");
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].rfind("start: ", 0), 0u) << log[0];
    EXPECT_EQ(log[1], "version: Koralink 5.0");
    EXPECT_EQ(log[2], "rootfolder: C:\\Program Files\\Mirel");
    const std::string dir = folder.string();
    for (const std::string& line : {"folder: " + dir + "\\DATA\\PHONE", "folder: " + dir + "\\DATA",
                                    "file: " + dir + "\\koralink.url", "file: " + dir + "\\koralink.exe"})
        EXPECT_TRUE(Contains(log, line)) << line;
    EXPECT_EQ(log.back(), "file: " + dir + "\\koralink.ini");

    // Nothing more to start: the finish ends the program.
    for (const wchar_t* option : {L"RunProgGroupCBx", L"RunProgCBx"}) Click(control(option));
    // Each option is expected to be cleared by its click. The wait gives the setup process time to
    // react, so that Next is pressed with nothing left to start.
    ASSERT_TRUE(WaitUntil([&] { return !IsChecked(control(L"RunProgCBx")); }, kReactionTimeout));
    Click(control(L"NextBtn"));
    // The finish then ends the program, and the process must exit within the reaction timeout.
    EXPECT_TRUE(Process().WaitForExit(kReactionTimeout));
}

}  // namespace
}  // namespace kl::e2e
