// The check for running programs of the product: which windows count as
// theirs, the questions to the user, and the close requests.
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "guard/RunningApps.h"
#include "base/EndProgram.h"

namespace kl::test {
namespace {

using platform::mrNo;
using platform::mrYes;

// Texts expected from the fixture's default language; the last test shows they come from the
// language file's SETUP section, with the product name put in for %s.
const std::string kCloseQuestion =
    "Программа установки обнаружила, что запущено одно из приложений Koralink. Для продолжения установки "
    "необходимо завершить его работу. Завершить?";
const std::string kAbortQuestion = "Вы действительно хотите прервать установку?";

class RunningAppsTest : public InstallFixture {
protected:
    void AddWindow(std::uintptr_t handle, std::string className, std::string title) {
        machine.desktop.windows.push_back({handle, std::move(className), std::move(title)});
    }

    std::vector<std::string> DialogTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : machine.dialogs.Shown()) texts.push_back(shown.text);
        return texts;
    }

    using Handles = std::vector<std::uintptr_t>;
};

TEST(RunningAppsMatch, ClassWholeAndCaseSensitiveTitleMarkWithinTheFirst126Characters) {
    struct Row {
        const char* className;
        std::string title;
        bool matches;
    };
    // 121 fillers plus the five-character mark make 126 characters, so the mark ends exactly at
    // the limit; one more "x" pushes its end to 127 and it is missed.
    const std::string filler(121, 'x');
    std::string cyrillic;
    // Each "ж" is two bytes in UTF-8, so the prefix is 242 bytes, yet row 13 still matches because
    // the limit counts characters.
    for (int i = 0; i < 121; ++i) cyrillic += "ж";
    // The class is compared whole and case-sensitively (rows 6 to 9), and the title must hold the
    // mark in its exact case anywhere (rows 1, 2, 4, 5); the bare product name alone does not
    // match (row 3).
    const std::vector<Row> rows = {
        /* 1 */ {"Tfm1", "Mirel Koralink", true},
        /* 2 */ {"Tfm1", "Koralink by Mirel", true},
        /* 3 */ {"Tfm1", "Koralink", false},
        /* 4 */ {"Tfm1", "MIREL Koralink", false},
        /* 5 */ {"Tfm1", "mirel Koralink", false},
        /* 6 */ {"tfm1", "Mirel Koralink", false},
        /* 7 */ {"TFM1", "Mirel Koralink", false},
        /* 8 */ {"Tfm1x", "Mirel Koralink", false},
        /* 9 */ {"Tfm", "Mirel Koralink", false},
        /* 10 */ {"Tfm1", "", false},
        /* 11: the mark ends at the 126th character */ {"Tfm1", filler + "Mirel", true},
        /* 12: the mark reaches the 127th character */ {"Tfm1", filler + "xMirel", false},
        /* 13: characters, not bytes, are counted */ {"Tfm1", cyrillic + "Mirel", true},
        /* 14 */ {"Tfm1", cyrillic + "жMirel", false},
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const platform::TopWindow window{1, rows[row].className, rows[row].title};
        EXPECT_EQ(guard::MatchProductWindow(window, "Tfm1", guard::kProductTitleMark), rows[row].matches)
            << "row " << row + 1 << ": class " << rows[row].className << ", title " << rows[row].title;
    }
}

TEST_F(RunningAppsTest, NoProductWindowNoQuestionNoRequest) {
    // None qualify: the first class is not in the table, the second lacks the title mark, and the
    // third's class differs in case from the table's TKLForm1.
    AddWindow(1, "Notepad", "Mirel notes");
    AddWindow(2, "Tfm1", "Calculator");
    AddWindow(3, "tklform1", "Mirel Koralink");

    guard::CheckRunningApps(seam, language, config.ProductName);

    EXPECT_TRUE(machine.dialogs.Shown().empty());
    EXPECT_TRUE(machine.desktop.closeRequests.empty());
    EXPECT_TRUE(machine.desktop.broughtToFront.empty());
}

TEST_F(RunningAppsTest, OneYesClosesEveryProgramInTableOrder) {
    // Enumerated in an order other than the table's.
    AddWindow(8, "Tfm2", "Mirel Phone book");
    AddWindow(3, "TKLForm1", "Koralink - Mirel");
    AddWindow(9, "Explorer", "Mirel");
    AddWindow(1, "KoralinkDrvMOI", "Mirel driver");
    // One Yes covers every program found; the window whose class is not in the table is ignored
    // despite its title.
    machine.dialogs.Answer({mrYes});

    guard::CheckRunningApps(seam, language, config.ProductName);

    EXPECT_EQ(DialogTexts(), std::vector<std::string>{kCloseQuestion});
    const auto& question = machine.dialogs.Shown().at(0);
    EXPECT_EQ(question.type, platform::DialogType::Warning);
    // The close question is a warning with Yes first and No second.
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].result, mrYes);
    EXPECT_EQ(question.buttons[1].result, mrNo);
    // Requests follow the class table's order rather than the enumeration order of 8, 3, 9, 1.
    EXPECT_EQ(machine.desktop.closeRequests, (Handles{1, 3, 8}));
    EXPECT_EQ(machine.desktop.broughtToFront, (Handles{1, 3, 8}));
}

TEST_F(RunningAppsTest, OnlyTheFirstWindowOfAClassIsClosed) {
    AddWindow(5, "TKLForm1", "Mirel one");
    AddWindow(6, "TKLForm1", "Mirel two");
    machine.dialogs.Answer({mrYes});

    guard::CheckRunningApps(seam, language, config.ProductName);

    // With two windows of one class, only the first one found, handle 5, is asked to close.
    EXPECT_EQ(machine.desktop.closeRequests, (Handles{5}));
}

TEST_F(RunningAppsTest, AWindowThatNeverClosesIsAskedOnceAndTheCheckReturns) {
    // Windows stay open when asked; the check still returns after one request per window, without
    // asking again.
    machine.desktop.windowsCloseWhenAsked = false;
    AddWindow(4, "TScriptEdMainForm", "Mirel script");
    AddWindow(7, "Tfm1", "Mirel log");
    machine.dialogs.Answer({mrYes});

    guard::CheckRunningApps(seam, language, config.ProductName);

    EXPECT_EQ(machine.desktop.closeRequests, (Handles{4, 7}));
    EXPECT_EQ(machine.desktop.windows.size(), 2u);
    EXPECT_EQ(machine.dialogs.Shown().size(), 1u);
}

TEST_F(RunningAppsTest, RefusedProgramStaysAndTheNextOneRaisesTheQuestionAgain) {
    AddWindow(2, "DMirelLiteView", "Mirel viewer");
    AddWindow(6, "TMainWindowLB", "Mirel log book");
    AddWindow(8, "Tfm2", "Mirel phone book");
    // No, do not abandon; then Yes for the second, which closes the third
    // without a question.
    machine.dialogs.Answer({mrNo, mrNo, mrYes});

    // No to closing and No to abandoning leave handle 2 running, so it gets no request; the next
    // program found asks again.
    guard::CheckRunningApps(seam, language, config.ProductName);

    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{kCloseQuestion, kAbortQuestion, kCloseQuestion}));
    // The abandon question is a confirmation, unlike the warning before it.
    EXPECT_EQ(machine.dialogs.Shown().at(1).type, platform::DialogType::Confirmation);
    EXPECT_EQ(machine.desktop.closeRequests, (Handles{6, 8}));
    EXPECT_EQ(machine.desktop.broughtToFront, (Handles{6, 8}));
}

TEST_F(RunningAppsTest, ConfirmedAbandonmentEndsTheProgramAndClosesNothing) {
    AddWindow(3, "TKLForm1", "Mirel fax");
    AddWindow(5, "TKLV_Form5", "Mirel voice");
    // No to closing and then Yes to abandoning throw EndProgram before any window is asked to
    // close.
    machine.dialogs.Answer({mrNo, mrYes});

    EXPECT_THROW(guard::CheckRunningApps(seam, language, config.ProductName), EndProgram);

    EXPECT_EQ(DialogTexts(), (std::vector<std::string>{kCloseQuestion, kAbortQuestion}));
    EXPECT_TRUE(machine.desktop.closeRequests.empty());
    EXPECT_TRUE(machine.desktop.broughtToFront.empty());
}

TEST_F(RunningAppsTest, QuestionsComeFromTheSetupSectionOfTheLanguageFile) {
    // Keys cAnyAppRun and cRealyAbort in [SETUP] supply the two questions, with %s replaced by the
    // config's product name.
    machine.AddProfile("D:\\English.lng",
                       "[SETUP]\ncAnyAppRun=A program of %s is running. Close it?\n"
                       "cRealyAbort=Abandon the installation?\n");
    // Selecting English with the medium folder makes the texts come from D:\English.lng.
    language.Select(1, "English", "D:");
    AddWindow(1, "KoralinkDrvMOI", "Mirel driver");
    // Two Nos with one program leave it running, and the check returns normally because no further
    // program is left to ask about.
    machine.dialogs.Answer({mrNo, mrNo});

    guard::CheckRunningApps(seam, language, config.ProductName);

    EXPECT_EQ(DialogTexts(),
              (std::vector<std::string>{"A program of Koralink is running. Close it?", "Abandon the installation?"}));
    EXPECT_TRUE(machine.desktop.closeRequests.empty());
}

}  // namespace
}  // namespace kl::test
