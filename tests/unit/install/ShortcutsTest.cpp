// The program group, the SendTo, desktop and Quick Launch shortcuts, and
// their lines in install.log.
#include <string>
#include <vector>

#include "InstallFixture.h"
#include "install/Shortcuts.h"

namespace kl::test {
namespace {

// Expected folder of the installed program: every target and working directory below is checked
// against a file name joined to it with one backslash.
const std::string kDir = "C:\\Program Files\\Mirel\\Koralink";
// Expected group folder for the default group name under env.ProgramsDir; a test below sets
// another group name and gets a folder under the same Programs path.
const std::string kGroup = "C:\\ProgramData\\Programs\\Koralink 5.0";

// Makes all four folders that receive shortcuts before any test runs, because a shortcut into a
// missing folder is not made. The tutorial address is set so that the group gets its tutorial
// shortcut unless a test clears it.
class ShortcutsTest : public InstallFixture {
protected:
    ShortcutsTest() {
        // A non-empty tutorial address is what adds the tutorial shortcut; an empty one drops it,
        // as the edition test shows.
        config.Tutorial = "http://tutorial.example";
        for (const std::string* folder : {&env.ProgramsDir, &env.SendToDir, &env.DesktopDir, &env.QuickLaunchDir})
            machine.files.AddDirectory(*folder);
    }

    // The shortcut steps the choices ask for, in the order of the sequence,
    // with the log open.
    void RunShortcutSteps() {
        // Context() must run before OpenLog() and the steps, because CreateProgramGroup reads
        // *context and every step writes its lines to *log.
        auto& c = Context();
        OpenLog();
        // Only the program group depends on a choice here; the SendTo shortcut is made on every
        // run.
        if (choices.addLinkToStart) CreateProgramGroup();
        install::CreateSendToShortcut(c, *log);
        if (choices.addLinkToDeskTop) install::CreateDesktopShortcut(c, *log);
        if (choices.addLinkToQuickLaunch) install::CreateQuickLaunchShortcut(c, *log);
    }

    // Takes the folder from GroupDir and the help file from HelpFileName, so changes to choices or
    // the language before this call change both.
    void CreateProgramGroup() {
        install::CreateProgramGroup(*context, install::GroupDir(env, choices), install::HelpFileName(language, choices),
                                    *log);
    }

    // Link paths in the order the shell made them, which can differ from the order of the log.
    std::vector<std::string> LinkPaths() const {
        std::vector<std::string> paths;
        for (const auto& s : machine.shell.shortcuts) paths.push_back(s.linkPath);
        return paths;
    }

    // First shortcut made at exactly this path, or nullptr when none was made, so a test can check
    // both presence and fields.
    const platform::ShortcutTarget* Shortcut(const std::string& linkPath) const {
        for (const auto& s : machine.shell.shortcuts)
            if (s.linkPath == linkPath) return &s;
        return nullptr;
    }

    void UseEnglish(const std::string& commonSection) {
        machine.AddProfile("D:\\English.lng", "[COMMON]\n" + commonSection);
        language.Select(1, "English", "D:");
        choices.language = "English";
    }
};

// Without a language file the eleven fixed shortcuts take their built-in names. Each one points
// into kDir, has no arguments, and uses kDir as its working folder. Each also leaves a link file
// on disk.
TEST_F(ShortcutsTest, TheProgramGroupHoldsTheFixedShortcutsInTheirOrder) {
    struct Row {
        const char* name;
        const char* target;
    };
    const std::vector<Row> rows = {
        /* 1 */ {"Напишите нам", "mailto.url"},
        /* 2 */ {"Удаление Koralink", "kluninst.exe"},
        /* 3 */ {"Официальный сайт поддержки", "koralink.url"},
        /* 4 */ {"Журнал", "logbook.exe"},
        /* 5 */ {"Телефонный справочник", "phbook.exe"},
        /* 6 */ {"Редактор сценариев", "scripted.exe"},
        /* 7 */ {"Менеджер сообщений", "klmanager.exe"},
        /* 8 */ {"Расписание", "klsched.exe"},
        /* 9 */ {"Учебник", "tutorial.url"},
        /* 10 */ {"Koralink 5.0", "koralink.exe"},
        /* 11 */ {"Справка Koralink", "koralink.hlp"},
    };
    Context();
    OpenLog();
    CreateProgramGroup();
    const auto& made = machine.shell.shortcuts;
    // Checked first so that the indexing in the loop stays in range.
    ASSERT_EQ(made.size(), rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        // The link name is the row's name plus ".lnk" directly in the group folder.
        EXPECT_EQ(made[row].linkPath, kGroup + "\\" + rows[row].name + ".lnk");
        EXPECT_EQ(made[row].target, kDir + "\\" + rows[row].target);
        EXPECT_EQ(made[row].arguments, "");
        EXPECT_EQ(made[row].workingDir, kDir);
        EXPECT_TRUE(machine.files.Has(made[row].linkPath));
    }
}

// The log order differs from the order of creation. The main program, made tenth, is logged first
// after the folder line. The help shortcut is still last of the fixed ones. Common shortcuts from
// setup.ini come next, then SendTo, desktop and Quick Launch.
TEST_F(ShortcutsTest, TheLogListsTheMainProgramFirstThenTheGroupInOrderThenTheOtherShortcuts) {
    // One common entry, so the Tool line must fall between the help shortcut and the SendTo
    // shortcut.
    machine.AddProfile("D:\\setup.ini", "[common shortcut list]\ntool.exe /x=Tool\n");
    RunShortcutSteps();
    std::string expected = "folder: " + kGroup + "\r\n";
    for (const char* name : {"Koralink 5.0", "Напишите нам", "Удаление Koralink", "Официальный сайт поддержки",
                             "Журнал", "Телефонный справочник", "Редактор сценариев", "Менеджер сообщений",
                             "Расписание", "Учебник", "Справка Koralink", "Tool"})
        expected += "file: " + kGroup + "\\" + name + ".lnk\r\n";
    expected += "file: " + env.SendToDir + "\\Koralink.lnk\r\n";
    expected += "file: " + env.DesktopDir + "\\Koralink 5.0.lnk\r\n";
    expected += "file: " + env.QuickLaunchDir + "\\Koralink 5.0.lnk\r\n";
    // The log is written in the code page, so it is converted back before comparison with the
    // Cyrillic names.
    EXPECT_EQ(machine.files.FromAnsi(LogText()), expected);
}

// The script editor shortcut is made on a server, or on a voice edition without client-server; the
// tutorial shortcut is made whenever the tutorial address is not empty. For example, row 3 is
// voice with client-server but not a server, so neither is made.
TEST_F(ShortcutsTest, TheScriptEditorAndTutorialShortcutsFollowTheEditionAndTheTutorial) {
    struct Row {
        bool voice, clientServer, server;
        const char* tutorial;
        bool editor, tutorialLink;
    };
    const Row rows[] = {
        /* 1 */ {true, false, false, "http://t", true, true},
        /* 2 */ {false, false, false, "", false, false},
        /* 3 */ {true, true, false, "", false, false},
        /* 4 */ {false, true, true, "http://t", true, true},
        /* 5 */ {true, true, true, "", true, false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const Row& r = rows[row];
        // Only the shell's record is cleared; the log lines are checked by search, not by count.
        machine.shell.shortcuts.clear();
        config.VoiceVersion = r.voice;
        config.Tutorial = r.tutorial;
        env.clientServer = r.clientServer;
        choices.server = r.server;
        // The client choice is derived: a client-server setup that is not the server.
        choices.client = r.clientServer && !r.server;
        RunShortcutSteps();
        const std::string editor = kGroup + "\\Редактор сценариев.lnk";
        const std::string tutorial = kGroup + "\\Учебник.lnk";
        const std::string log = machine.files.FromAnsi(LogText());
        EXPECT_EQ(Shortcut(editor) != nullptr, r.editor);
        EXPECT_EQ(log.find(editor) != std::string::npos, r.editor);
        EXPECT_EQ(Shortcut(tutorial) != nullptr, r.tutorialLink);
        EXPECT_EQ(log.find(tutorial) != std::string::npos, r.tutorialLink);
        // Nine group shortcuts are always made, the editor and tutorial add one each, and SendTo,
        // desktop and Quick Launch add three. For example, row 2 gives 9 + 0 + 0 + 3 = 12 and row
        // 1 gives 14.
        EXPECT_EQ(machine.shell.shortcuts.size(), 9u + r.editor + r.tutorialLink + 3u);
    }
}

// The trailing backslash of the group name is dropped. Both the folder and every logged or made
// path then join names with a single backslash.
TEST_F(ShortcutsTest, AGroupNameWithATrailingBackslashGivesNoDoubleBackslash) {
    choices.groupName = "Fax\\Koralink\\";
    RunShortcutSteps();
    const std::string group = "C:\\ProgramData\\Programs\\Fax\\Koralink";
    EXPECT_EQ(install::GroupDir(env, choices), group);
    EXPECT_TRUE(machine.files.DirectoryExists(group));
    EXPECT_TRUE(LogText().starts_with("folder: " + group + "\r\nfile: " + group + "\\Koralink 5.0.lnk\r\n"))
        << LogText();
    EXPECT_EQ(LogText().find("\\\\"), std::string::npos) << LogText();
    for (const auto& path : LinkPaths()) EXPECT_EQ(path.find("\\\\"), std::string::npos) << path;
}

// The help file is KoralinkHelp from the COMMON section of the language file. It falls back to
// koralink.hlp when the key is missing or empty, or when the listed name is exactly "Russian". Row
// 4 shows that the comparison is case-sensitive: "russian" still uses the file's value.
TEST_F(ShortcutsTest, TheHelpShortcutFollowsTheLanguageUnlessRussianIsSelected) {
    struct Row {
        const char* listName;  // as the language list shows it
        const char* common;    // section COMMON of the language file
        const char* help;
    };
    const Row rows[] = {
        /* 1 */ {"English", "KoralinkHelp=english.hlp\n", "english.hlp"},
        /* 2 */ {"English", "cNext=Next\n", "koralink.hlp"},
        /* 3 */ {"Russian", "KoralinkHelp=english.hlp\n", "koralink.hlp"},
        /* 4 */ {"russian", "KoralinkHelp=english.hlp\n", "english.hlp"},
        /* 5 */ {"English", "KoralinkHelp=\n", "koralink.hlp"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        machine.shell.shortcuts.clear();
        machine.AddProfile(std::string("D:\\") + rows[row].listName + ".lng",
                           std::string("[COMMON]\n") + rows[row].common);
        language.Select(1, rows[row].listName, "D:");
        choices.language = rows[row].listName;
        RunShortcutSteps();
        EXPECT_EQ(install::HelpFileName(language, choices), rows[row].help);
        ASSERT_GE(machine.shell.shortcuts.size(), 4u);
        // With no common shortcuts, the help shortcut is the last of the group, followed only by
        // SendTo, desktop and Quick Launch, so it sits fourth from the end.
        const auto& help = machine.shell.shortcuts[machine.shell.shortcuts.size() - 4];
        EXPECT_EQ(help.target, kDir + "\\" + rows[row].help) << help.linkPath;
    }
}

// With ScriptIniName set, the list is read from that file on the medium and setup.ini's list is
// ignored. In an entry, the text before the first space is the file, the rest up to '=' is the
// arguments, and the text after '=' is the link name: "tool.exe /x /y=Tool" gives Tool.lnk to
// tool.exe with "/x /y".
TEST_F(ShortcutsTest, CommonShortcutsOfTheActiveScriptWithAndWithoutArguments) {
    config.ScriptIniName = "server.ini";
    machine.AddProfile("D:\\setup.ini", "[common shortcut list]\nwrong.exe=Wrong\n");
    machine.AddProfile("D:\\server.ini", "[common shortcut list]\ntool.exe /x /y=Tool\nviewer.exe=Viewer\n");
    auto& c = Context();
    OpenLog();
    const std::string group = "C:\\Elsewhere\\Group";
    install::CreateCommonShortcuts(c, group, *log);
    EXPECT_TRUE(machine.files.DirectoryExists(group)) << "the folder is made for the list";
    ASSERT_EQ(machine.shell.shortcuts.size(), 2u);
    const auto& tool = machine.shell.shortcuts[0];
    EXPECT_EQ(tool.linkPath, group + "\\Tool.lnk");
    EXPECT_EQ(tool.target, kDir + "\\tool.exe");
    EXPECT_EQ(tool.arguments, "/x /y");
    EXPECT_EQ(tool.workingDir, kDir);
    const auto& viewer = machine.shell.shortcuts[1];
    EXPECT_EQ(viewer.linkPath, group + "\\Viewer.lnk");
    EXPECT_EQ(viewer.target, kDir + "\\viewer.exe");
    EXPECT_EQ(viewer.arguments, "");
    // Plain ASCII paths, so the raw log text is compared without code-page conversion.
    EXPECT_EQ(LogText(), "file: " + group + "\\Tool.lnk\r\nfile: " + group + "\\Viewer.lnk\r\n");
}

// With no setup.ini there is no list, so the folder, the shortcuts and the log lines are all
// absent.
TEST_F(ShortcutsTest, WithoutCommonShortcutsNothingIsMadeNotEvenTheFolder) {
    auto& c = Context();
    OpenLog();
    install::CreateCommonShortcuts(c, "C:\\Elsewhere\\Group", *log);
    EXPECT_FALSE(machine.files.DirectoryExists("C:\\Elsewhere\\Group"));
    EXPECT_TRUE(machine.shell.shortcuts.empty());
    EXPECT_EQ(LogText(), "");
}

// An empty version number leaves the main shortcut named just "Koralink" in the group, on the
// desktop and in Quick Launch. SendTo always uses that name and passes "%1" as its argument.
TEST_F(ShortcutsTest, ShortcutsOutsideTheGroupAimAtTheMainProgram) {
    config.VersionNumber = "";
    RunShortcutSteps();
    struct Row {
        std::string link;
        const char* arguments;
    };
    const Row rows[] = {
        /* 1 */ {kGroup + "\\Koralink.lnk", ""},
        /* 2 */ {env.SendToDir + "\\Koralink.lnk", "%1"},
        /* 3 */ {env.DesktopDir + "\\Koralink.lnk", ""},
        /* 4 */ {env.QuickLaunchDir + "\\Koralink.lnk", ""},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const platform::ShortcutTarget* s = Shortcut(rows[row].link);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->target, kDir + "\\koralink.exe");
        EXPECT_EQ(s->arguments, rows[row].arguments);
        EXPECT_EQ(s->workingDir, kDir);
    }
}

// Every shortcut the shell refuses still gets its "file:" line, so the old-shortcut cleanup of a
// later installation can find it. Only the desktop line is absent, because the desktop was not
// chosen.
TEST_F(ShortcutsTest, ShortcutsThatCannotBeWrittenAreLoggedAllTheSame) {
    machine.shell.failShortcuts = true;
    machine.AddProfile("D:\\setup.ini", "[common shortcut list]\ntool.exe=Tool\n");
    choices.addLinkToDeskTop = false;
    RunShortcutSteps();
    EXPECT_TRUE(machine.shell.shortcuts.empty());
    const std::string log = LogText();
    EXPECT_TRUE(log.starts_with("folder: " + kGroup + "\r\nfile: " + kGroup + "\\Koralink 5.0.lnk\r\n")) << log;
    EXPECT_TRUE(log.ends_with("\\Tool.lnk\r\nfile: " + env.SendToDir + "\\Koralink.lnk\r\nfile: " + env.QuickLaunchDir +
                              "\\Koralink 5.0.lnk\r\n"))
        << log;
    EXPECT_EQ(log.find(env.DesktopDir), std::string::npos) << "desktop not asked for";
}

// Names come from three sections. Those containing %s get the product name, so "Remove %s" gives
// "Remove Koralink". The key numbers of cApplication do not set the order: Script Editor
// (cApplication5) still comes before Message Manager (cApplication3). The main shortcut keeps its
// name "Koralink 5.0".
TEST_F(ShortcutsTest, GroupShortcutNamesComeFromTheLanguageFile) {
    machine.AddProfile("D:\\English.lng",
                       "[SETUP]\ncMailToAs=Write to us\ncDeleteKoralink=Remove %s\n"
                       "[COMMON]\ncHomePage=Support site\ncApplication1=Log Book\ncApplication2=Phone Book\n"
                       "cApplication5=Script Editor\ncApplication3=Message Manager\ncApplication4=Schedule\n"
                       "cHelpLnk=%s Help\n[KORALINK]\ncTutorial=Tutorial\n");
    language.Select(1, "English", "D:");
    choices.language = "English";
    choices.addLinkToDeskTop = choices.addLinkToQuickLaunch = false;
    RunShortcutSteps();
    std::vector<std::string> expected;
    for (const char* name :
         {"Write to us", "Remove Koralink", "Support site", "Log Book", "Phone Book", "Script Editor",
          "Message Manager", "Schedule", "Tutorial", "Koralink 5.0", "Koralink Help"})
        expected.push_back(kGroup + "\\" + name + ".lnk");
    expected.push_back(env.SendToDir + "\\Koralink.lnk");
    EXPECT_EQ(LinkPaths(), expected);
}

}  // namespace
}  // namespace kl::test
