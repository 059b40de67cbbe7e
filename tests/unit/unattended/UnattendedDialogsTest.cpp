// Nobody answers the dialogs of an unattended run: each question gets the
// answer of the command line, each message goes to the run log.
#include <gtest/gtest.h>

#include "lang/MessageDialog.h"
#include "support/MemoryMachine.h"
#include "unattended/UnattendedDialogs.h"

namespace kl::test {
namespace {

// Each row gives a dialog type, its buttons, the command line's answers, the result ShowMessageDlg
// must return and a text the run log must contain.
TEST(UnattendedDialogs, QuestionsGetTheCommandLinesAnswersAndMessagesAreLogged) {
    struct Row {
        platform::DialogType type;
        unsigned buttons;
        unattended::Answers answers;
        int expected;
        const char* logged;
    };
    using platform::DialogType;
    // Warnings follow the first field of Answers and confirmations the second. In rows 0 and 1 the
    // warning's answer follows the first field, and in rows 2 and 3 the confirmation's follows the
    // second.
    const Row rows[] = {
        /* 0 */ {DialogType::Warning, lang::mbYes | lang::mbNo, {true, true}, platform::mrYes, "question: Q -> yes"},
        /* 1 */ {DialogType::Warning, lang::mbYes | lang::mbNo, {false, true}, platform::mrNo, "question: Q -> no"},
        /* 2 */ {DialogType::Confirmation, lang::mbYes | lang::mbNo, {false, true}, platform::mrYes, "-> yes"},
        /* 3 */ {DialogType::Confirmation, lang::mbYes | lang::mbNo, {true, false}, platform::mrNo, "-> no"},
        /* 4 */ {DialogType::Error, lang::mbOK, {}, platform::mrOk, "error: Q"},
        /* 5 */ {DialogType::Information, lang::mbOK, {}, platform::mrOk, "message: Q"},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        // A fresh machine, log and dialogs object for each row keep log text and error counts from
        // carrying over between rows.
        MemoryMachine m;
        cmdline::RunLog log(m.files, m.system, std::string("C:\\run.log"));
        unattended::UnattendedDialogs dialogs(log, rows[row].answers);
        lang::Language builtIn(m.profiles);
        EXPECT_EQ(lang::ShowMessageDlg(dialogs, builtIn, "Q", rows[row].type, rows[row].buttons), rows[row].expected)
            << "row " << row;
        EXPECT_NE(m.files.Contents("C:\\run.log").find(rows[row].logged), std::string::npos)
            << "row " << row << ": " << m.files.Contents("C:\\run.log");
        // Only an error dialog adds to Errors(), so row 4 expects 1 and every other row 0.
        EXPECT_EQ(dialogs.Errors(), rows[row].type == DialogType::Error ? 1 : 0) << "row " << row;
    }
}

}  // namespace
}  // namespace kl::test
