// The wizard walked with its real windows: from the welcome page to the
// summary page and back, in both editions, comparing on every page the
// controls on screen and their texts; and the folder page's drive list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

// One wizard page as the test expects it: Label1's text tells which page is up, then the listed
// controls are checked. Page 1 exists only in the client-server edition.
struct PageOnScreen {
    int page;
    const wchar_t* title;              // Label1
    std::vector<std::wstring> shown;   // must be on screen
    std::vector<std::wstring> hidden;  // must not
};

// In wizard order; each hidden list names controls of the neighbouring pages, so a page whose
// controls stay on screen after a move fails the check.
const std::vector<PageOnScreen> kPages = {
    {0, L"Добро пожаловать!", {L"SelectLangCmb", L"Label3", L"Label2"}, {L"YesBtn", L"LicenceRe", L"ClientRb"}},
    {1, L"Выберите тип установки", {L"ClientRb", L"ServerRb", L"Label2"}, {L"SelectLangCmb", L"Label3", L"YesBtn"}},
    {2, L"Лицензионное соглашение", {L"LicenceRe", L"YesBtn", L"NoBtn", L"Label2"}, {L"ClientRb", L"PathEdit"}},
    {3,
     L"Выбор папки для установки",
     {L"PathEdit", L"DirectoryLbx", L"DriveCmb", L"Label5"},
     {L"LicenceRe", L"YesBtn", L"Label2"}},
    {4,
     L"Создание значков",
     {L"AddLinkToStartCBx", L"AddLinkToDeskTopCBx", L"AllBtn", L"NoneBtn"},
     {L"PathEdit", L"DirectoryLbx", L"Label5"}},
    {5, L"Выбор группы программ в меню Пуск", {L"PathEdit", L"GroupLbx"}, {L"AllBtn", L"AddLinkToStartCBx"}},
    {6, L"Выбор типов файлов", {L"KLXCBx", L"Label16", L"Image2", L"MIXCBx", L"AllBtn"}, {L"PathEdit", L"GroupLbx"}},
    {7, L"Все готово к установке", {L"LicenceRe", L"Label4"}, {L"KLXCBx", L"AllBtn"}},
};

class WizardWalk : public SetupSession {
protected:
    // Turns the copied medium into the client-server edition.
    void MakeClientServer() {
        // Walk calls this before Start, so setup.exe sees the replaced files from its first window
        // on.
        const auto from = FromTestsFolder(KL_CLIENTSERVER_MEDIUM_FROM_TESTS);
        for (const wchar_t* name : {L"res.dll", L"server.ini", L"client.ini"})
            std::filesystem::copy_file(from / name, Medium().File(name),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // Click only posts the press, so the page is first waited for by its Label1 title, and only
    // then are its controls checked; `how` tells in the trace whether a failure came going forward
    // or back.
    void ExpectPage(HWND wizard, const PageOnScreen& page, const char* how) {
        SCOPED_TRACE("page " + std::to_string(page.page) + " by " + how);
        ASSERT_TRUE(WaitUntil([&] { return Text(FindControl(wizard, L"Label1")) == page.title; }, kReactionTimeout))
            << ::testing::PrintToString(Text(FindControl(wizard, L"Label1")));
        for (const auto& name : page.shown)
            EXPECT_TRUE(IsVisible(FindControl(wizard, name)))
                << "shown " << name.size() << ::testing::PrintToString(name);
        for (const auto& name : page.hidden)
            EXPECT_FALSE(IsVisible(FindControl(wizard, name))) << ::testing::PrintToString(name);
        // Controls every page shows.
        for (const wchar_t* name : {L"NextBtn", L"BackBtn", L"CancelBtn", L"Image1"})
            EXPECT_TRUE(IsVisible(FindControl(wizard, name))) << ::testing::PrintToString(name);
    }
    void Walk(bool clientServer) {
        if (clientServer) MakeClientServer();
        Start();
        HWND wizard = WaitForWizard();
        ASSERT_NE(wizard, nullptr);
        // Seven pages for the standard edition, eight for client-server.
        std::vector<PageOnScreen> pages;
        for (const auto& page : kPages)
            if (clientServer || page.page != 1) pages.push_back(page);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            ExpectPage(wizard, pages[i], "Next");
            // On the licence page Next stays disabled until YesBtn is pressed; waiting for it to
            // enable makes sure the acceptance took before Next is clicked.
            if (pages[i].page == 2) {
                EXPECT_FALSE(IsEnabled(FindControl(wizard, L"NextBtn")));
                Click(FindControl(wizard, L"YesBtn"));
                ASSERT_TRUE(WaitUntil([&] { return IsEnabled(FindControl(wizard, L"NextBtn")); }, kReactionTimeout));
            }
            // The last page is not left, so Next's caption can be read there and the way back
            // starts from it.
            if (i + 1 < pages.size()) Click(FindControl(wizard, L"NextBtn"));
        }
        EXPECT_EQ(Caption(FindControl(wizard, L"NextBtn")), L"Установить");
        // Starting at size − 1 and testing `i-- > 0` visits indexes size − 2 down to 0: for seven
        // pages, 5, 4, …, 0, each page but the last, ending on the welcome page.
        for (std::size_t i = pages.size() - 1; i-- > 0;) {
            Click(FindControl(wizard, L"BackBtn"));
            ExpectPage(wizard, pages[i], "Back");
        }
        // Back is disabled again once the welcome page is reached.
        EXPECT_FALSE(IsEnabled(FindControl(wizard, L"BackBtn")));
    }
};

TEST_F(WizardWalk, StandardEditionThereAndBack) { Walk(false); }

TEST_F(WizardWalk, ClientServerEditionThereAndBack) { Walk(true); }

// The licence page shows a rich-text licence formatted, not as its source.
TEST_F(WizardWalk, RichTextLicenceIsFormatted) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    // With English chosen, the licence shown is the English one, whose formatted text begins with
    // the heading checked below.
    ASSERT_TRUE(Choose(FindControl(wizard, L"SelectLangCmb"), L"English"));
    ASSERT_TRUE(WaitUntil([&] { return Text(FindControl(wizard, L"Label1")) == English(L"SETUP", L"cWelcome"); },
                          kReactionTimeout));
    Click(FindControl(wizard, L"NextBtn"));
    ASSERT_TRUE(WaitUntil([&] { return IsVisible(FindControl(wizard, L"LicenceRe")); }, kReactionTimeout));
    const std::wstring licence = Text(FindControl(wizard, L"LicenceRe"));
    // rfind(…, 0) == 0 is a starts-with test; a licence shown as its rich-text source would begin
    // with control words instead.
    EXPECT_EQ(licence.rfind(L"END USER LICENSE AGREEMENT", 0), 0u) << ::testing::PrintToString(licence.substr(0, 60));
}

// A path typed on another drive switches the drive list and proposes the
// product's folder on that drive.
TEST_F(WizardWalk, TypingAPathOnAnotherDriveSwitchesTheDriveList) {
    // D: is mapped to a folder inside the medium copy, so the test has a drive D: whatever the
    // machine's drives are.
    const std::filesystem::path target = std::filesystem::path(Medium().Folder()) / L"drive-d";
    std::filesystem::create_directory(target);
    ASSERT_TRUE(DefineDosDeviceW(0, L"D:", target.c_str())) << GetLastError();
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    HWND path = WalkToFolderPage(wizard);
    ASSERT_NE(path, nullptr);
    const std::wstring need = Text(FindControl(wizard, L"Label5"));
    // Starts-with test again; the free space that follows differs by machine.
    EXPECT_EQ(need.rfind(L"Требуется: 0.1 Мбайт\n\rИмеется на диске: ", 0), 0u) << ::testing::PrintToString(need);

    // The edit's text is set directly; setup is expected to answer by rewriting it to the
    // product's folder on D: and switching the drive list.
    SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"d:\\Fax"));
    HWND drives = FindControl(wizard, L"DriveCmb");
    EXPECT_TRUE(WaitUntil([&] { return Text(path) == L"D:\\Mirel\\Koralink"; }, kReactionTimeout))
        << ::testing::PrintToString(Text(path));
    const auto items = Items(drives);
    ASSERT_GE(Selection(drives), 0);
    // The drive list shows drives in lower case.
    EXPECT_EQ(items[static_cast<std::size_t>(Selection(drives))], L"d:");
    const std::wstring space = Text(FindControl(wizard, L"Label5"));
    EXPECT_EQ(space.rfind(L"Имеется на диске: ", 0), 0u) << ::testing::PrintToString(space);
    EXPECT_NE(space.find(L" Мбайт\n\rТребуется: 0 Мбайт"), std::wstring::npos) << ::testing::PrintToString(space);
    DefineDosDeviceW(DDD_REMOVE_DEFINITION, L"D:", nullptr);
}

}  // namespace
}  // namespace kl::e2e
