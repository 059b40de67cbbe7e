// A medium that lacks a file setup needs: one error dialog naming the file,
// no backdrop ever on screen, and the program ends once the dialog is closed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

struct MissingFile {
    const wchar_t* file;
};

// Each instance gets its own medium copy from SetupSession, so deleting a file in one run leaves
// the other run's medium whole.
class StartError : public SetupSession, public ::testing::WithParamInterface<MissingFile> {};

TEST_P(StartError, NamesTheMissingFileAndEnds) {
    const std::wstring file = GetParam().file;
    ASSERT_TRUE(DeleteFileW(Medium().File(file).c_str()));
    Start();

    // The backdrop is sampled on every poll of both waits, before the dialog and after it is
    // closed, so a backdrop visible at any poll fails the test even if it later goes away.
    bool backdropSeen = false;
    std::optional<MessageDialog> dialog;
    WaitUntil(
        [&] {
            HWND backdrop = FindTopWindow(L"TMainForm", ProcessId());
            backdropSeen = backdropSeen || (backdrop && IsVisible(backdrop));
            dialog = FindMessageDialog(ProcessId());
            return dialog.has_value();
        },
        kFirstWindowTimeout);
    ASSERT_TRUE(dialog.has_value()) << "no error dialog";
    EXPECT_EQ(dialog->title, L"Ошибка");
    EXPECT_NE(dialog->text.find(file), std::wstring::npos) << ::testing::PrintToString(dialog->text);
    ASSERT_EQ(dialog->buttons.size(), 1u);
    EXPECT_EQ(dialog->buttons[0], L"&OK");

    // The press is only posted, so the wait below is what sees setup.exe end.
    ASSERT_TRUE(PressDialogButton(*dialog, dialog->buttons[0]));
    const bool ended = WaitUntil(
        [&] {
            HWND backdrop = FindTopWindow(L"TMainForm", ProcessId());
            backdropSeen = backdropSeen || (backdrop && IsVisible(backdrop));
            return !Process().Running();
        },
        kReactionTimeout);
    EXPECT_TRUE(ended) << "setup.exe still runs after the error";
    EXPECT_FALSE(backdropSeen) << "the backdrop was shown";
}

// The names follow the order of the Values list, index 0 then 1, so reordering or adding values
// means changing the lambda too.
INSTANTIATE_TEST_SUITE_P(Medium, StartError, ::testing::Values(MissingFile{L"setup.ini"}, MissingFile{L"krlnkf32.dll"}),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("SetupIni") : std::string("VersionLibrary");
                         });

}  // namespace
}  // namespace kl::e2e
