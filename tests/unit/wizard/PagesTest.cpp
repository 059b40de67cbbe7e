// What each page shows: the controls on screen, their texts, places and
// focus, the same whether the page is reached by Next or by Back.
#include <algorithm>
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "WizardWalk.h"

namespace kl::test {
namespace {

// A control name and the exact caption expected on it.
struct Caption {
    const char* control;
    std::string text;
};

// The expected look of one page, keyed by page index; ExpectLook checks focus only when focused is
// non-null.
struct PageLook {
    int page;
    std::vector<std::string> showing;  // every control on screen, in creation order
    std::vector<Caption> captions;
    const char* focused;  // null: not the page's concern
};

// The shared buttons, appended after a page's own controls; their order within showing does not
// matter because ExpectLook reorders the expected names by creation order.
const std::vector<std::string> kButtons = {"Panel1", "NextBtn", "CancelBtn", "BackBtn"};

// The list is taken by value, so the caller's vector is extended on a copy and comes back with the
// four buttons at its end.
std::vector<std::string> With(std::vector<std::string> controls) {
    controls.insert(controls.end(), kButtons.begin(), kButtons.end());
    return controls;
}

// The panel and the two heading labels, then seven rows of checkbox, picture and label: 3 + 7 × 3
// = 24 names.
const std::string kFileTypeTable[] = {"Panel2", "Label7", "Label8",  "KLXCBx", "Image2", "Label16",
                                      "KLCCBx", "Image8", "Label9",  "KLLCBx", "Image4", "Label18",
                                      "BKLCBx", "Image3", "Label17", "KLSCBx", "Image6", "Label20",
                                      "MIXCBx", "Image5", "Label19", "KLACBx", "Image7", "Label21"};

// The expected text of Label2 on the installation-type page.
const std::string kTypeInstall =
    "При установке на рабочее место пользователя выберите вариант \"Клиент\". При установке на компьютер, "
    "оборудованный факс-модемом выберите вариант \"Сервер\"";

// The pages of the standard edition on the sample medium, and the
// installation-type page of the client-server edition.
std::vector<PageLook> PageLooks() {
    // The file-type page shows the common header controls, then the whole table, then the two
    // select buttons.
    std::vector<std::string> fileTypes = {"Image1", "Label1", "Label6"};
    fileTypes.insert(fileTypes.end(), std::begin(kFileTypeTable), std::end(kFileTypeTable));
    fileTypes.insert(fileTypes.end(), {"AllBtn", "NoneBtn"});
    // Entries run by page index 0 to 7; the standard-edition test walks them in this order and the
    // client-server test takes element [1] by position, so the installation-type page must stay
    // second.
    return {
        {0,
         With({"Image1", "Label1", "Label6", "Label3", "SelectLangCmb", "Label2", "Bevel"}),
         {{"Label1", "Добро пожаловать!"},
          {"Label6", "Эта программа установит Koralink 5.0 на Ваш компьютер."},
          {"Label3", "Выберите язык:"},
          {"NextBtn", " Далее >>"}},
         "NextBtn"},
        {1,
         With({"Image1", "Label1", "Label6", "Label2", "Panel5", "ClientRb", "ServerRb"}),
         {{"Label1", "Выберите тип установки"}, {"Label6", "Выберите вариант установки:"}, {"Label2", kTypeInstall}},
         nullptr},
        {2,
         With({"Image1", "Label1", "Label6", "Label2", "LicenceRe", "YesBtn", "NoBtn"}),
         {{"Label1", "Лицензионное соглашение"},
          {"Label6", "Внимательно прочитайте Лицензионное соглашение:"},
          {"Label2",
           "Я подтверждаю, что я читал это соглашение, понял его смысл, соглашаюсь и намереваюсь быть "
           "юридически связанным этим."},
          {"LicenceRe", "Лицензия\r\n"}},
         "LicenceRe"},
        {3,
         With({"Image1", "Label1", "Label6", "Label5", "PathEdit", "DirectoryLbx", "DriveCmb"}),
         {{"Label1", "Выбор папки для установки"},
          {"Label6", "Выберите папку для установки:"},
          {"PathEdit", "C:\\Mirel\\Koralink"},
          {"Label5", "Требуется: 0.1 Мбайт\n\rИмеется на диске: 953.6 Мбайт"}},
         "NextBtn"},
        {4,
         With(
             {"Image1", "Label1", "Label6", "AllBtn", "NoneBtn", "Panel3", "AddLinkToStartCBx", "AddLinkToDeskTopCBx"}),
         {{"Label1", "Создание значков"},
          {"Label6", "Укажите, должна ли программа установки создавать значки на рабочем столе и в меню \"Пуск\":"}},
         nullptr},
        {5,
         With({"Image1", "Label1", "Label6", "PathEdit", "GroupLbx"}),
         {{"Label1", "Выбор группы программ в меню Пуск"},
          {"Label6", "Введите название группы программ:"},
          {"PathEdit", "Koralink 5.0"}},
         nullptr},
        {6,
         With(fileTypes),
         {{"Label1", "Выбор типов файлов"},
          {"Label6", "Выберите типы файлов для ассоциации с приложениями:"},
          {"NextBtn", " Далее >>"}},
         nullptr},
        {7,
         With({"Image1", "Label1", "Label6", "Label4", "LicenceRe"}),
         {{"Label1", "Все готово к установке"},
          {"Label6", "Готово"},
          {"Label4", "Текущие установки:"},
          {"NextBtn", "Установить"},
          {"LicenceRe",
           "Папка для установки:\r\n        C:\\Mirel\\Koralink\r\n\r\nГруппа в меню Пуск:\r\n"
           "        Koralink 5.0\r\n\r\nУстановочный носитель не проверен: на нём нет описи файлов.\r\n"}},
         nullptr},
    };
}

// Collects the names of the controls that are on screen, in the order Controls() yields them.
std::vector<std::string> Showing(const wizard::TWizardDlg& w) {
    std::vector<std::string> names;
    for (const ui::Control* c : w.Controls())
        if (c->Showing()) names.push_back(c->Name());
    return names;
}

// Keeps the controls whose names appear in names, in Controls() order, so both sides of the
// comparison in ExpectLook have the same order; a name with no matching control drops out.
std::vector<std::string> InCreationOrder(const wizard::TWizardDlg& w, std::vector<std::string> names) {
    std::vector<std::string> ordered;
    for (const ui::Control* c : w.Controls())
        if (std::find(names.begin(), names.end(), c->Name()) != names.end()) ordered.push_back(c->Name());
    return ordered;
}

// Checks the index, the exact set of shown controls, every listed caption and, optionally, focus.
// The trace tags failures, for example "page 3 by Back". The ASSERT_NE ends only this helper, not
// the calling test.
void ExpectLook(const wizard::TWizardDlg& w, const PageLook& look, const char* how) {
    SCOPED_TRACE(std::string("page ") + std::to_string(look.page) + " by " + how);
    EXPECT_EQ(w.PageIndex(), look.page);
    EXPECT_EQ(Showing(w), InCreationOrder(w, look.showing));
    for (const Caption& caption : look.captions) {
        const ui::Control* c = w.Find(caption.control);
        ASSERT_NE(c, nullptr) << caption.control;
        EXPECT_EQ(c->Caption(), caption.text) << caption.control;
    }
    if (look.focused) {
        EXPECT_EQ(w.Focused(), w.Find(look.focused));
    }
}

// Rewrites the sample setup.ini with a disk-space figure and a Russian section naming license.txt,
// and places that file on D: so the licence page has text to show.
class Pages : public WizardFixture {
protected:
    Pages() {
        WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\nNeedDiskSpace=158005\n",
                      "[Russian]\nlicense=license.txt\n");
        machine.files.AddFile("D:\\license.txt", "\xCB\xE8\xF6\xE5\xED\xE7\xE8\xFF\r\n");  // "Лицензия" in 1251
    }
};

// The standard edition never shows page 1, so the walk goes 0, 2, …, 7. Back then starts from
// rbegin() + 1 (page 6), because the wizard already stands on page 7. No message box may appear on
// the way.
TEST_F(Pages, StandardEditionForwardAndBack) {
    auto& w = Start();
    const std::vector<PageLook> pages = PageLooks();
    for (const PageLook& look : pages) {
        if (look.page == 1) continue;
        // WalkTo presses Yes on the licence page before Next, so pages after 2 are reachable.
        ASSERT_TRUE(WalkTo(w, look.page)) << "page " << look.page;
        ExpectLook(w, look, "Next");
    }
    for (auto look = pages.rbegin() + 1; look != pages.rend(); ++look) {
        if (look->page == 1) continue;
        w.BackBtn.UserClick();
        ExpectLook(w, *look, "Back");
    }
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

// The edition is marked before Start, so start-up reads it. The page must look the same when
// reached by Next from page 0 and by Back from page 2, with Client chosen by default.
TEST_F(Pages, ClientServerInstallationTypePage) {
    MakeClientServer(machine);
    auto& w = Start();
    const PageLook look = PageLooks()[1];
    ASSERT_TRUE(WalkTo(w, 1));
    ExpectLook(w, look, "Next");
    EXPECT_TRUE(w.ClientRb.Checked());
    EXPECT_FALSE(w.ServerRb.Checked());
    ASSERT_TRUE(WalkTo(w, 2));
    w.BackBtn.UserClick();
    ExpectLook(w, look, "Back");
}

// Label2 and LicenceRe serve several pages and are moved per page: Label2 has top 234 on the
// welcome page and 228 on the licence page, and LicenceRe has different bounds on the licence and
// summary pages.
TEST_F(Pages, PlacesOfTheSharedControls) {
    auto& w = Start();
    EXPECT_EQ(w.Label2.Bounds().top, 234);
    ASSERT_TRUE(WalkTo(w, 2));
    EXPECT_EQ(w.Label2.Bounds().top, 228);
    EXPECT_EQ(w.LicenceRe.Bounds(), (ui::Rect{178, 65, 305, 150}));
    ASSERT_TRUE(WalkTo(w, 7));
    EXPECT_EQ(w.LicenceRe.Bounds(), (ui::Rect{178, 102, 305, 190}));
    // Five Backs from page 7 pass through 6, 5, 4 and 3 to page 2; the ASSERT_EQ confirms the
    // wizard is on page 2.
    w.BackBtn.UserClick();
    w.BackBtn.UserClick();
    w.BackBtn.UserClick();
    w.BackBtn.UserClick();
    w.BackBtn.UserClick();
    ASSERT_EQ(w.PageIndex(), 2);
    EXPECT_EQ(w.LicenceRe.Bounds(), (ui::Rect{178, 65, 305, 150}));
    // LicenceRe also holds the summary text, so returning to page 2 must put the licence text back
    // in it.
    EXPECT_EQ(w.LicenceRe.Caption(), "Лицензия\r\n") << "the licence is loaded again over the summary";
}

// Rich text goes to the box as it is, for the box to format.
TEST_F(Pages, LicenceBoxTakesRichTextAsWellAsPlainText) {
    // The RTF source must come back byte for byte, with nothing stripped or converted.
    const std::string rtf = "{\\rtf1\\ansi {\\b Licence} \\'e0}";
    WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\n", "[Russian]\nlicense=license.rtf\n");
    machine.files.AddFile("D:\\license.rtf", rtf);
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 2));
    EXPECT_EQ(w.LicenceRe.Caption(), rtf);
}

// No missing.txt is laid on the medium. The box keeps its empty caption, and Yes followed by Next
// still leaves page 2.
TEST_F(Pages, AMissingLicenceFileLeavesTheBoxAsItWas) {
    WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\n", "[Russian]\nlicense=missing.txt\n");
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 2));
    EXPECT_EQ(w.LicenceRe.Caption(), "");
    EXPECT_TRUE(WalkTo(w, 3)) << "the licence can still be accepted";
}

// The remote-control script row: hidden for the client, shown again when
// the user goes back and chooses the server, unless the edition has no voice.
TEST(RemoteScriptRow, FollowsTheInstallationType) {
    // Each row gives the voice flag written to setup.ini, whether Server is chosen on the way
    // back, the expected script name and whether the script row is visible.
    struct Row {
        bool voice;
        bool server;
        const char* script;
        bool rowShown;
    };
    const Row rows[] = {
        /* 0 */ {true, false, "client.ini", false},
        /* 1 */ {true, true, "server.ini", true},
        /* 2 */ {false, true, "server.ini", false},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        MemoryMachine m;
        // Each row builds its own machine and wizard, so no choice made in one row carries into
        // the next.
        LayMedium(m, std::string("ProductName=Koralink\nVoiceVersion=") + (rows[row].voice ? "1" : "0") + "\n", 3);
        MakeClientServer(m);
        StartedWizard started(m);
        auto& w = started.wizard;
        // Reaching page 2 passes the installation-type page with the default Client; Back then
        // returns there, so that the choice is applied a second time by the Next below.
        ASSERT_TRUE(WalkTo(w, 2)) << "row " << row;  // the client first
        w.BackBtn.UserClick();
        if (rows[row].server) w.ServerRb.UserClick();
        w.NextBtn.UserClick();
        EXPECT_EQ(w.Config().ScriptIniName, rows[row].script) << "row " << row;
        // The last triple of kFileTypeTable forms the remote-control script row; all three
        // controls must share one visibility.
        for (const ui::Control* c : {&w.KLACBx, &w.Image7, &w.Label21})
            EXPECT_EQ(c->Visible(), rows[row].rowShown) << "row " << row << " " << c->Name();
    }
}

// Without the client-server marker, the script is setup.ini and the script row stays visible.
TEST_F(Pages, TheStandardEditionInstallsFromSetupIni) {
    auto& w = Start();
    ASSERT_TRUE(WalkTo(w, 2));
    EXPECT_EQ(w.Config().ScriptIniName, "setup.ini");
    EXPECT_TRUE(w.KLACBx.Visible());
}

// The seven file-type pictures must each be 16 × 16 and transparent; the inner loop compares each
// pair once, 7 × 6 / 2 = 21 comparisons of pixel data.
TEST_F(Pages, FileTypePicturesAreSixteenBySixteenAndDiffer) {
    auto& w = Start();
    const ui::Control* icons[] = {&w.Image2, &w.Image8, &w.Image4, &w.Image3, &w.Image6, &w.Image5, &w.Image7};
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        ASSERT_TRUE(icons[i]->Picture()) << icons[i]->Name();
        EXPECT_EQ(icons[i]->Picture()->width, 16) << icons[i]->Name();
        EXPECT_EQ(icons[i]->Picture()->height, 16) << icons[i]->Name();
        EXPECT_TRUE(icons[i]->transparentPicture) << icons[i]->Name();
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(icons[i]->Picture()->pixels, icons[j]->Picture()->pixels)
                << icons[i]->Name() << " and " << icons[j]->Name();
    }
}

}  // namespace
}  // namespace kl::test
