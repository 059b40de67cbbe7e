// The wizard with the keyboard alone, on every page from the welcome page
// to the finish or failure page, in both editions and in every language the
// medium brings: each button, check box and radio button that shows, Cancel
// aside, has an access key of its own caption that no other control of the
// page has, and the focus is on a control that shows and takes it.
#include <set>
#include <string>

#include "support/MediumEnglish.h"
#include "WizardFixture.h"
#include "WizardWalk.h"
#include "forms/CopyFilesForm.h"

namespace kl::test {
namespace {

void ExpectKeyboardReachesThePage(const wizard::TWizardDlg& w) {
    SCOPED_TRACE("page " + std::to_string(w.PageIndex()));
    std::set<std::string> keys;
    for (const ui::Control* c : w.Controls()) {
        if (!c->Showing() || !c->TakesAccessKey()) continue;
        EXPECT_FALSE(c->AccessKey().empty()) << c->Name() << " \"" << c->Caption() << "\"";
        EXPECT_TRUE(keys.insert(c->AccessKey()).second) << c->Name() << " shares " << c->AccessKey();
        EXPECT_NE(c->MarkedCaption().find('&'), std::string::npos) << c->Name() << " \"" << c->MarkedCaption() << "\"";
    }
    EXPECT_TRUE(w.CancelBtn.AccessKey().empty()) << "Escape is Cancel";
    const ui::Control* focused = w.Focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->Showing() && focused->Enabled()) << focused->Name();
    // The licence is there to be read: its text has the focus.
    if (w.CurrentPage() == wizard::Page::Licence) {
        EXPECT_EQ(focused, &w.LicenceRe);
    }
}

TEST(Keyboard, ReachesEveryPageInEveryLanguage) {
    struct Row {
        bool clientServer;
        bool english;
        bool failing;  // a read-only install.log ends on the failure page
    };
    const Row rows[] = {
        /* 0 */ {false, false, false},
        /* 1 */ {false, true, false},
        /* 2 */ {true, false, false},
        /* 3 */ {true, true, false},
        /* 4 */ {false, false, true},
        /* 5 */ {true, true, true},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        MemoryMachine m;
        LayMedium(m, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3);
        if (rows[row].clientServer) MakeClientServer(m);
        m.AddProfile("D:\\English.lng", kMediumEnglish);
        if (rows[row].failing)
            m.files.AddFile("C:\\Mirel\\Koralink\\install.log", "start: earlier\r\n",
                            platform::attr::ReadOnly | platform::attr::Archive);
        StartedWizard started(m);
        auto& w = started.wizard;
        ui::Form backdrop{"TMainForm", ui::FormStyle::Backdrop, 0, 0};
        forms::TCopyFilesForm progress;
        w.SetInstallWindows(backdrop, progress);
        w.Show();
        w.SelectLangCmb.UserSelect(w.SelectLangCmb.IndexOf(rows[row].english ? "English" : "Russian"));
        ExpectKeyboardReachesThePage(w);
        for (int page = 1; page <= 8; ++page) {
            if (!rows[row].clientServer && page == 1) continue;
            ASSERT_TRUE(WalkTo(w, page));
            ExpectKeyboardReachesThePage(w);
        }
        EXPECT_EQ(w.UndoCBx.Showing(), rows[row].failing);
    }
}

}  // namespace
}  // namespace kl::test
