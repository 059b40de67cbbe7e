// The wizard's texts: built in, after choosing English on the welcome page,
// and when the medium's configuration names English as the language to
// start with; each control read on the page it shows on, up to the file
// types (the finish page's are read by the installation's test).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

struct Labelled {
    const wchar_t* control;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* builtIn;
};

// Every control the language choice relabels on the pages before the
// summary, with its key in the language file and its Russian text. (The
// Quick Launch box shows only where the user has that folder, which the
// test machine lacks.)
const std::vector<Labelled> kLabelled = {
    {L"BackBtn", L"SETUP", L"cBack", L"<< Назад "},
    {L"NextBtn", L"SETUP", L"cNext", L" Далее >>"},
    {L"YesBtn", L"SETUP", L"cAccept", L"Согласен"},
    {L"NoBtn", L"SETUP", L"cNotAccept", L"НЕ согласен"},
    {L"CancelBtn", L"COMMON", L"cCancel", L"Отмена"},
    {L"Label1", L"SETUP", L"cWelcome", L"Добро пожаловать!"},
    {L"Label3", L"SETUP", L"cSelectLang", L"Выберите язык:"},
    {L"Label6", L"SETUP", L"cTitle1", L"Эта программа установит Koralink 5.0 на Ваш компьютер."},
    {L"Label7", L"SETUP", L"cExt", L"Расширение"},
    {L"Label8", L"SETUP", L"cDescription", L"Описание"},
    {L"Label9", L"SETUP", L"cCPFile", L"Шаблон титульного листа"},
    {L"Label16", L"SETUP", L"cFaxFile", L"Факсимильное сообщение"},
    {L"Label17", L"SETUP", L"cPhoneBookFile", L"Телефонный справочник"},
    {L"Label18", L"SETUP", L"cLogBookFile", L"Журнал"},
    {L"Label19", L"SETUP", L"cMixFile", L"Пакет голосовых сообщений"},
    {L"Label20", L"SETUP", L"cScheduleFile", L"Расписание"},
    {L"Label21", L"SETUP", L"cScriptFile", L"Сценарий дистанционного управления"},
    {L"AddLinkToStartCBx", L"SETUP", L"cAddInStart", L"Добавить группу программ в меню \"Пуск\""},
    {L"AddLinkToDeskTopCBx", L"SETUP", L"cAddDesktop", L"Добавить значок на Рабочий стол"},
    {L"AllBtn", L"SETUP", L"cSelectAll", L"Выбрать все"},
    {L"NoneBtn", L"SETUP", L"cDeselectAll", L"Снять все"},
};

const std::wstring kProductAndVersion = L"Koralink 5.0";

// The language file's text with its two %s filled by product and version.
std::wstring Formatted(std::wstring text) {
    for (const wchar_t* argument : {L"Koralink", L"5.0"}) {
        const auto at = text.find(L"%s");
        if (at == std::wstring::npos) break;
        text.replace(at, 2, argument);
    }
    return text;
}

class WelcomePage : public SetupSession {
protected:
    using ExpectedText = std::function<std::wstring(const Labelled&)>;

    // Walks from the welcome page to the file types' page, the licence
    // accepted, and checks each labelled control on the page that shows it.
    void ExpectAlongTheWalk(HWND wizard, const ExpectedText& expected) {
        std::set<std::wstring> read;
        const auto readPage = [&] {
            for (const auto& labelled : kLabelled) {
                HWND window = FindControl(wizard, labelled.control);
                if (!window || !IsVisible(window) || !read.insert(labelled.control).second) continue;
                EXPECT_EQ(WizardText(wizard, labelled.control), expected(labelled))
                    << ::testing::PrintToString(labelled.control);
            }
        };
        readPage();
        ASSERT_TRUE(NextPage(wizard, L"YesBtn"));
        readPage();
        Click(FindControl(wizard, L"YesBtn"));
        ASSERT_TRUE(WaitUntil([&] { return IsEnabled(FindControl(wizard, L"NextBtn")); }, kReactionTimeout));
        for (const wchar_t* shown : {L"PathEdit", L"AddLinkToStartCBx", L"GroupLbx", L"KLXCBx"}) {
            ASSERT_TRUE(NextPage(wizard, shown)) << "no page with " << ::testing::PrintToString(shown);
            readPage();
        }
        for (const auto& labelled : kLabelled)
            EXPECT_TRUE(read.contains(labelled.control))
                << "never shown: " << ::testing::PrintToString(labelled.control);
    }

    void ExpectEnglish(HWND wizard) {
        EXPECT_EQ(Text(wizard), English(L"SETUP", L"cInstallation") + L" " + kProductAndVersion);
        ExpectAlongTheWalk(wizard, [&](const Labelled& labelled) {
            const std::wstring text = Formatted(English(labelled.section, labelled.key));
            EXPECT_FALSE(text.empty()) << "English.lng lacks " << ::testing::PrintToString(labelled.key);
            return text;
        });
    }
};

TEST_F(WelcomePage, ShowsTheBuiltInRussianTexts) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(Text(wizard), L"Установка " + kProductAndVersion);

    HWND languages = FindControl(wizard, L"SelectLangCmb");
    ASSERT_NE(languages, nullptr);
    const auto items = Items(languages);
    EXPECT_NE(std::find(items.begin(), items.end(), L"English"), items.end());
    ASSERT_GE(Selection(languages), 0);
    EXPECT_EQ(items[static_cast<std::size_t>(Selection(languages))], L"Russian");
    EXPECT_TRUE(IsVisible(FindControl(wizard, L"NextBtn")));
    EXPECT_TRUE(IsEnabled(FindControl(wizard, L"NextBtn")));
    EXPECT_FALSE(IsEnabled(FindControl(wizard, L"BackBtn")));
    EXPECT_FALSE(IsVisible(FindControl(wizard, L"YesBtn")));
    ExpectAlongTheWalk(wizard, [](const Labelled& labelled) { return std::wstring(labelled.builtIn); });
    EXPECT_TRUE(IsChecked(FindControl(wizard, L"AddLinkToStartCBx")));
}

TEST_F(WelcomePage, ChoosingEnglishRelabelsEveryControl) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    HWND languages = FindControl(wizard, L"SelectLangCmb");
    ASSERT_NE(languages, nullptr);
    ASSERT_TRUE(Choose(languages, L"English"));
    const std::wstring welcome = English(L"SETUP", L"cWelcome");
    ASSERT_TRUE(WaitUntil([&] { return WizardText(wizard, L"Label1") == welcome; }, kReactionTimeout));
    ExpectEnglish(wizard);
}

TEST_F(WelcomePage, StartsInTheLanguageTheConfigurationNames) {
    ASSERT_TRUE(WritePrivateProfileStringW(L"main", L"Language", L"English", Medium().File(L"setup.ini").c_str()));
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    HWND languages = FindControl(wizard, L"SelectLangCmb");
    ASSERT_NE(languages, nullptr);
    const auto items = Items(languages);
    ASSERT_GE(Selection(languages), 0);
    EXPECT_EQ(items[static_cast<std::size_t>(Selection(languages))], L"English");
    ExpectEnglish(wizard);
}

}  // namespace
}  // namespace kl::e2e
