/*
 * Tests the wizard's start-up: the built-in texts on the welcome page, relabelling from a language
 * file picked in the list, how that list is filled and which entry is chosen, and the error
 * message and program end when setup.ini or the version library fails to load. Further tests cover
 * damaged language files and which licence and read-me files a language section names.
 * Table-driven tests either build a fresh MemoryMachine with LayMedium for each row, or overwrite
 * the fixture's files and construct a new wizard per row before running StartUp.
 */
#include <string>
#include <vector>

#include "WizardFixture.h"

namespace kl::test {
namespace {

using platform::DialogType;

// Unlike the Caption in PagesTest, the expected text here is a plain C string, so the table below
// can be a constant array.
struct Caption {
    const char* control;
    const char* text;
};

// The welcome page and the captions set with the language, built-in texts.
const Caption kBuiltInCaptions[] = {
    /* 0 */ {"BackBtn", "<< Назад "},
    /* 1 */ {"NextBtn", " Далее >>"},
    /* 2 */ {"YesBtn", "Согласен"},
    /* 3 */ {"NoBtn", "НЕ согласен"},
    /* 4 */ {"CancelBtn", "Отмена"},
    /* 5 */ {"Label1", "Добро пожаловать!"},
    /* 6 */ {"Label3", "Выберите язык:"},
    /* 7 */ {"Label6", "Эта программа установит Koralink 5.0 на Ваш компьютер."},
    /* 8 */ {"Label7", "Расширение"},
    /* 9 */ {"Label8", "Описание"},
    /* 10 */ {"Label9", "Шаблон титульного листа"},
    /* 11 */ {"Label16", "Факсимильное сообщение"},
    /* 12 */ {"Label17", "Телефонный справочник"},
    /* 13 */ {"Label18", "Журнал"},
    /* 14 */ {"Label19", "Пакет голосовых сообщений"},
    /* 15 */ {"Label20", "Расписание"},
    /* 16 */ {"Label21", "Сценарий дистанционного управления"},
    /* 17 */ {"AddLinkToStartCBx", "Добавить группу программ в меню \"Пуск\""},
    /* 18 */ {"AddLinkToDeskTopCBx", "Добавить значок на Рабочий стол"},
    /* 19 */ {"AddLinkToQuickLaunchCBx", "Добавить значок на панель \"Быстрый Запуск\""},
    /* 20 */ {"RunProgCBx", "Запустить программу"},
    /* 21 */ {"RunProgGroupCBx", "Открыть программную группу"},
    /* 22 */ {"AllBtn", "Выбрать все"},
    /* 23 */ {"NoneBtn", "Снять все"},
};

// The failure messages carry the row index of the expected table. ASSERT_NE stops only this helper
// at the first control that is missing.
void ExpectCaptions(const wizard::TWizardDlg& wizard, const std::vector<Caption>& expected) {
    for (std::size_t row = 0; row < expected.size(); ++row) {
        const ui::Control* c = wizard.Find(expected[row].control);
        ASSERT_NE(c, nullptr) << "row " << row << ": no control " << expected[row].control;
        EXPECT_EQ(c->Caption(), expected[row].text) << "row " << row << " (" << expected[row].control << ")";
    }
}

class Startup : public WizardFixture {};

// Runs on the fixture's sample medium: product Koralink, version 5.0, and GetVer returning 3,
// which shows up as platformCode. The form caption and the application title must match. The rfind
// at position 0 tests that Label2's caption starts with the warning prefix.
TEST_F(Startup, WelcomePageShowsTheBuiltInTexts) {
    auto& w = Start();
    ExpectCaptions(w, {std::begin(kBuiltInCaptions), std::end(kBuiltInCaptions)});
    EXPECT_EQ(w.Caption(), "Установка Koralink 5.0");
    EXPECT_EQ(application.Title(), "Установка Koralink 5.0");
    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(machine.dialogs.Shown().empty());
    EXPECT_EQ(w.Env().platformCode, 3);
    // The welcome page: language list shown, Back disabled, Next focused.
    EXPECT_TRUE(w.SelectLangCmb.Visible());
    EXPECT_EQ(w.SelectLangCmb.Items(), std::vector<std::string>{"Russian"});
    EXPECT_FALSE(w.BackBtn.Enabled());
    EXPECT_TRUE(w.NextBtn.Enabled());
    EXPECT_EQ(w.Focused(), &w.NextBtn);
    EXPECT_FALSE(w.LicenceRe.Visible());
    EXPECT_EQ(w.Label2.Bounds().top, 234);
    EXPECT_EQ(w.Label2.Caption().rfind("Внимание!", 0), 0u) << w.Label2.Caption();
}

// English.lng defines only some keys; a key it lacks shows as "?" followed by the key name, for
// example BackBtn becomes "?cBack". cWelcome fills its one %s with the product name, cTitle1 fills
// its two with product and version, and the title is cInstallation followed by product and
// version.
TEST_F(Startup, ChoosingALanguageFileRelabelsEveryControl) {
    machine.AddProfile("D:\\English.lng",
                       "[SETUP]\ncNext=\" Next >>\"\ncWelcome=Welcome to %s!\ncTitle1=This installs %s %s.\n"
                       "cInstallation=Installing\n[COMMON]\ncCancel=Cancel\n");
    auto& w = Start();
    ASSERT_EQ(w.SelectLangCmb.Items(), (std::vector<std::string>{"English", "Russian"}));
    w.SelectLangCmb.UserSelect(0);
    ExpectCaptions(w, {{"NextBtn", " Next >>"},
                       {"BackBtn", "?cBack"},
                       {"CancelBtn", "Cancel"},
                       {"Label1", "Welcome to Koralink!"},
                       {"Label6", "This installs Koralink 5.0."},
                       {"Label21", "?cScriptFile"}});
    EXPECT_EQ(application.Title(), "Installing Koralink 5.0");

    // Back to the built-in language: every text is built in again.
    w.SelectLangCmb.UserSelect(1);
    ExpectCaptions(w, {std::begin(kBuiltInCaptions), std::end(kBuiltInCaptions)});
}

// Each row gives the Language key of setup.ini, the language files laid on D:, the expected list
// items, the selected index and whether the built-in language is in use. In row 1 the lowercase
// "english" still selects the English file. Rows 2 and 5 name a language without a file: with no
// files the built-in Russian is used, while in row 5 the list has only the two files and its first
// entry is selected.
TEST_F(Startup, LanguageListIsSortedAndSelectsTheDefault) {
    struct Row {
        const char* language;            // key "Language" of setup.ini
        std::vector<const char*> files;  // language files on the medium
        std::vector<std::string> items;
        int selected;
        bool builtIn;
    };
    const Row rows[] = {
        /* 0 */ {"Russian", {"English.lng", "German.lng"}, {"English", "German", "Russian"}, 2, true},
        /* 1 */ {"english", {"English.lng"}, {"English"}, 0, false},
        /* 2 */ {"German", {}, {"Russian"}, 0, true},  // no file: the built-in language all the same
        /* 3 */ {"Russian", {"Eng.old.lng"}, {"Eng.lng", "Russian"}, 1, true},
        /* 4 */ {"Russian", {"Russian.lng"}, {"Russian", "Russian"}, 0, true},
        /* 5 */ {"French", {"English.lng", "German.lng"}, {"English", "German"}, 0, false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        // Each row gets its own machine whose version library reports platform code 2; the
        // Language value is the last line of the main section.
        LayMedium(m, std::string("ProductName=Koralink\nLanguage=") + rows[row].language, 2);
        for (const char* f : rows[row].files) m.AddProfile(std::string("D:\\") + f, "[SETUP]\ncNext=Next\n");
        StartedWizard started(m);
        const auto& w = started.wizard;
        EXPECT_EQ(w.SelectLangCmb.Items(), rows[row].items) << "row " << row;
        EXPECT_EQ(w.SelectLangCmb.ItemIndex(), rows[row].selected) << "row " << row;
        EXPECT_EQ(w.Lang().BuiltIn(), rows[row].builtIn) << "row " << row;
        // With a language file in use, Next shows that file's cNext value, "Next".
        EXPECT_EQ(w.NextBtn.Caption(), rows[row].builtIn ? " Далее >>" : "Next") << "row " << row;
    }
}

// Each row spoils the sample medium one way and names the item the error must mention. Row 1 keeps
// setup.ini but leaves out ProductName. Row 3 keeps the library but empties its entry points, so
// the missing GetVer is named. Row 4 shows that the library is reported ahead of setup.ini when
// both are missing.
TEST_F(Startup, LoadErrorsNameWhatFailedAndEndTheProgram) {
    struct Row {
        const char* name;
        std::function<void(MemoryMachine&)> damage;
    };
    const Row rows[] = {
        /* 0 */ {"setup.ini", [](MemoryMachine& m) { m.files.RemoveFile("D:\\setup.ini"); }},
        /* 1 */ {"setup.ini", [](MemoryMachine& m) { m.AddProfile("D:\\setup.ini", "[main]\nVersionNumber=5.0\n"); }},
        /* 2 */ {"krlnkf32.dll", [](MemoryMachine& m) { m.libraries.Remove("D:\\krlnkf32.dll"); }},
        /* 3 */ {"GetVer", [](MemoryMachine& m) { m.libraries.Add("D:\\krlnkf32.dll").entries.clear(); }},
        // Only the first failing check is reported.
        /* 4 */
        {"krlnkf32.dll",
         [](MemoryMachine& m) {
             m.files.RemoveFile("D:\\setup.ini");
             m.libraries.Remove("D:\\krlnkf32.dll");
         }},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\n", 2);
        rows[row].damage(m);
        StartedWizard started(m);
        const auto& w = started.wizard;
        const auto& app = started.application;
        ASSERT_EQ(m.dialogs.Shown().size(), 1u) << "row " << row;
        const ShownDialog& d = m.dialogs.Shown()[0];
        EXPECT_EQ(d.type, DialogType::Error) << "row " << row;
        EXPECT_EQ(d.title, "Ошибка") << "row " << row;
        EXPECT_EQ(d.text, std::string("Ошибка при загрузке ") + rows[row].name) << "row " << row;
        ASSERT_EQ(d.buttons.size(), 1u) << "row " << row;
        EXPECT_EQ(d.buttons[0].caption, "&OK") << "row " << row;
        EXPECT_TRUE(app.Terminated()) << "row " << row;
        // The program is marked terminated and the main form is never shown, so the error dialog
        // is all the user sees.
        EXPECT_FALSE(app.showMainForm) << "row " << row;
        // LoadedNow must be 0, meaning the library is unloaded again after the failure.
        EXPECT_EQ(m.libraries.LoadedNow(), 0) << "row " << row << ": the version library stays loaded";
        // The language was set up before the message.
        EXPECT_EQ(w.NextBtn.Caption(), " Далее >>") << "row " << row;
    }
}

// Without ProductName the start-up fails on setup.ini; the title, message and button text come
// from the English file's COMMON and KORALINK sections rather than the built-in texts.
TEST_F(Startup, LoadErrorFollowsTheSelectedLanguage) {
    WriteSetupIni("VersionNumber=5.0\nLanguage=English\n");
    machine.AddProfile("D:\\English.lng",
                       "[COMMON]\nmsgLoadError=Error loading %s\ncOk=OK\n[KORALINK]\ncError=Error\n");
    Start();
    ASSERT_EQ(machine.dialogs.Shown().size(), 1u);
    EXPECT_EQ(machine.dialogs.Shown()[0].title, "Error");
    EXPECT_EQ(machine.dialogs.Shown()[0].text, "Error loading setup.ini");
}

// The rows are an empty file, a garbage file, one 100 000-character value and a file full of
// format specifiers. Each row overwrites the fixture's English.lng and setup.ini and then starts a
// new Application and wizard on the fixture's seam. None may end the program.
TEST_F(Startup, DamagedLanguageFilesNeverCrash) {
    const std::string longLine = "[SETUP]\ncNext=" + std::string(100'000, 'x') + "\n";
    // The length is passed explicitly so that the embedded zero bytes stay in the string.
    const std::string garbage("\x00\xff\x01[SE\x00TUP]\n\xfe=\x80\x81", 14);
    struct Row {
        std::string bytes;
        std::string next;
    };
    const Row rows[] = {
        /* 0 */ {"", "?cNext"},
        /* 1 */ {garbage, "?cNext"},
        /* 2 */ {longLine, std::string(100'000, 'x')},
        /* 3 */ {"[SETUP]\ncTitle1=%n%s%s%s%d%x\ncNext=%s%s%s%s%s\n", "%s%s%s%s%s"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        machine.files.AddFile("D:\\English.lng", rows[row].bytes);
        WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nLanguage=English\n");
        ui::Application app;
        wizard::TWizardDlg w(seam, app);
        StartUp(w, seam);
        EXPECT_EQ(w.NextBtn.Caption(), rows[row].next) << "row " << row;
        if (row == 3) {
            // Only the first two %s in cTitle1 are filled, with the product and the version; every
            // other specifier, including the rest of the %s, stays as written.
            EXPECT_EQ(w.Label6.Caption(), "%nKoralink5.0%s%d%x");
        }
        EXPECT_FALSE(app.Terminated()) << "row " << row;
    }
}

// The Russian section names both files, while the English one names only the licence. After
// switching to English the instructions name becomes "read_nt.txt" instead of keeping the Russian
// value. The version library is replaced here so that GetVer reports 2.
TEST_F(Startup, LanguageSectionNamesTheLicenceAndReadMeFiles) {
    WriteSetupIni("ProductName=Koralink\n",
                  "[Russian]\nlicense=lic_ru.txt\ninstructionsNT=nt_ru.txt\n"
                  "[English]\nlicense=lic_en.rtf\n");
    machine.AddProfile("D:\\English.lng", "[SETUP]\ncNext=Next\n");
    AddVersionLibrary(2);
    auto& w = Start();
    EXPECT_EQ(w.Config().LicenseFileName, "lic_ru.txt");
    EXPECT_EQ(w.Config().InstructionsFileName, "nt_ru.txt");
    w.SelectLangCmb.UserSelect(w.SelectLangCmb.IndexOf("English"));
    EXPECT_EQ(w.Config().LicenseFileName, "lic_en.rtf");
    EXPECT_EQ(w.Config().InstructionsFileName, "read_nt.txt");
}

}  // namespace
}  // namespace kl::test
