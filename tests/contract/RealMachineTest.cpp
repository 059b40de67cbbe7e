// The parts of the real machine that have no in-memory twin to agree with:
// the system, libraries, shell and desktop, checked against Windows itself.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/win32/RealMachine.h"
#include "platform/win32/WideText.h"
#include "text/CaseFold.h"

namespace kl::contract {
namespace {

// Passed as the folder code to both shell lookups below, so their two answers can be compared for
// the same folder.
constexpr int kCsidlAppData = 26;

// Each test gets a fresh RealMachine whose system, files, libraries, shell and desktop members
// call Windows directly, so results depend on the machine that runs the tests.
class RealMachineTest : public ::testing::Test {
protected:
    win32::RealMachine machine_;
};

// Builds a path in the user's temporary folder with the process id in front of the name, which
// keeps files from different test processes apart. GetTempPathW returns the length it wrote, and
// the resize trims to it. Its folder ends in a backslash, so the name is appended directly:
// process 4312 and "probe.lnk" give <temp>\4312-probe.lnk.
std::string TempFile(std::string_view name) {
    std::wstring folder(MAX_PATH + 1, L'\0');
    folder.resize(GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
    return win32::Narrow(folder) + std::to_string(GetCurrentProcessId()) + "-" + std::string(name);
}

TEST_F(RealMachineTest, ProgramAndSystemFoldersExist) {
    const std::string program = machine_.system.ProgramPath();
    // Compared in lower case because the case of the executable's name on disk is not fixed.
    EXPECT_TRUE(text::ToLower(program).ends_with("\\kl_contract_tests.exe")) << program;
    EXPECT_TRUE(machine_.files.FileExists(program)) << program;
    EXPECT_TRUE(machine_.files.DirectoryExists(machine_.system.SystemDirectory())) << machine_.system.SystemDirectory();
}

TEST_F(RealMachineTest, TheSpoolerAnswersAFolderOrAnError) {
    const platform::SpoolerAnswer answer = machine_.system.PrinterDriverDirectory();
    // Either outcome passes. A success must carry a non-empty folder, and a failure must carry a
    // non-zero system error code.
    if (answer.ok)
        EXPECT_FALSE(answer.folder.empty());
    else
        EXPECT_NE(answer.error, 0u) << "a failure without the system's code";
}

TEST_F(RealMachineTest, TheClockIsFormattedWithEveryPart) {
    // Each part has a distinct value (day 30, month 11, year 2026, minute 5, second 7), so each
    // search below can match only its own part, whatever order and separators the locale uses.
    // Only "26" is sought for the year because a short date may show two digits.
    const platform::LocalTime time{2026, 11, 30, 9, 5, 7};
    const std::string date = machine_.system.FormatShortDate(time);
    EXPECT_NE(date.find("30"), std::string::npos) << date;
    EXPECT_NE(date.find("11"), std::string::npos) << date;
    EXPECT_NE(date.find("26"), std::string::npos) << date;
    const std::string clock = machine_.system.FormatLongTime(time);
    EXPECT_NE(clock.find("05"), std::string::npos) << clock;
    EXPECT_NE(clock.find("07"), std::string::npos) << clock;
    // The current time changes between runs, so only plausible ranges are checked.
    const platform::LocalTime now = machine_.system.Now();
    EXPECT_GE(now.year, 2000);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12) << now.month;
}

TEST_F(RealMachineTest, LibraryEntriesAreCalledWithTheirArguments) {
    // kernel32.dll is loaded by full path from the system folder, so both Load and the entry calls
    // are exercised.
    const auto kernel = machine_.libraries.Load(machine_.system.SystemDirectory() + "\\kernel32.dll");
    ASSERT_NE(kernel, nullptr);
    EXPECT_TRUE(kernel->HasEntry("MulDiv"));
    EXPECT_FALSE(kernel->HasEntry("NoSuchEntry"));
    const char abc[] = "abc", a[] = "a", b[] = "b";
    // Arguments travel as pointer-sized integers, so string arguments are passed as their
    // addresses.
    const auto pointer = [](const char* text) { return reinterpret_cast<std::intptr_t>(text); };
    EXPECT_EQ(kernel->Call("GetCurrentProcessId", {}), static_cast<std::int32_t>(GetCurrentProcessId()));
    const std::intptr_t one[] = {pointer(abc)};
    EXPECT_EQ(kernel->Call("lstrlenA", one), 3);
    const std::intptr_t two[] = {pointer(a), pointer(b)};
    // lstrcmpA only promises a negative result for "a" before "b". value_or(0) turns a missing
    // result into a failed check rather than an access to an empty optional.
    EXPECT_LT(kernel->Call("lstrcmpA", two).value_or(0), 0);
    const std::intptr_t three[] = {6, 7, 3};
    // MulDiv computes 6 * 7 / 3 = 14, which shows that all three arguments arrive in order.
    EXPECT_EQ(kernel->Call("MulDiv", three), 14);
    EXPECT_EQ(kernel->Call("NoSuchEntry", {}), std::nullopt);
    EXPECT_EQ(machine_.libraries.Load("C:\\no such folder\\no such.dll"), nullptr);
}

TEST_F(RealMachineTest, ResourcesReadBackAsUtf8AndColourValues) {
    // The test program itself is loaded as a library, so its own string and bitmap resources can
    // be read.
    const auto self = machine_.libraries.Load(machine_.system.ProgramPath());
    ASSERT_NE(self, nullptr);
    // The expected text holds Cyrillic letters, so this checks the conversion of the resource text
    // to UTF-8.
    EXPECT_EQ(self->StringResource(101), "Коралинк probe");
    EXPECT_EQ(self->StringResource(999), std::nullopt);
    EXPECT_EQ(self->BitmapResource("NOSUCHPICTURE"), std::nullopt);
    const auto picture = self->BitmapResource("PROBE");
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 3);
    ASSERT_EQ(picture->height, 2);
    // Rows top-down; red in the lowest byte.
    const std::uint32_t expected[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000}, {0xFFFFFF, 0x000000, 0x563412}};
    // Each pixel is compared on its own, so a failure names its position.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(picture->At(x, y), expected[y][x]) << "pixel " << x << "," << y;
}

TEST_F(RealMachineTest, SpecialFoldersComeFromBothSources) {
    // The two shell sources must agree on the folder, and the first must name a folder that
    // exists.
    const auto fromShFolder = machine_.shell.FolderFromShFolder(kCsidlAppData);
    ASSERT_TRUE(fromShFolder.has_value()) << "SHFOLDER.DLL or its entry point is missing";
    EXPECT_TRUE(machine_.files.DirectoryExists(*fromShFolder)) << *fromShFolder;
    EXPECT_EQ(machine_.shell.FolderFromItemList(kCsidlAppData), *fromShFolder);
}

TEST_F(RealMachineTest, AShortcutIsWrittenAsAShellLinkFile) {
    const std::string link = TempFile("probe.lnk");
    // Creation must succeed in the existing temporary folder. The file's first four bytes are then
    // compared with the header the test expects of a shell link.
    ASSERT_TRUE(machine_.shell.CreateShortcut(
        {link, machine_.system.ProgramPath(), "\"%1\"", machine_.system.SystemDirectory(), "probe"}));
    std::string header(4, '\0');
    machine_.files.OpenRead(link)->Read(std::as_writable_bytes(std::span(header)));
    EXPECT_EQ(header, std::string("\x4C\0\0\0", 4)) << "not a shell link";
    // The link is removed before the failing case, so no file is left in the temporary folder.
    EXPECT_TRUE(machine_.files.RemoveFile(link));
    // The "no folder" directory does not exist, so CreateShortcut must fail rather than create it.
    EXPECT_FALSE(
        machine_.shell.CreateShortcut({TempFile("no folder\\probe.lnk"), machine_.system.ProgramPath(), "", "", ""}));
}

TEST_F(RealMachineTest, OurOwnProcessIsInTheSnapshot) {
    // The snapshot of running processes must contain this test process under its own executable
    // name.
    const auto processes = machine_.desktop.Processes();
    ASSERT_TRUE(processes.has_value());
    const auto self =
        std::find_if(processes->begin(), processes->end(), [](const auto& p) { return p.id == GetCurrentProcessId(); });
    ASSERT_NE(self, processes->end());
    EXPECT_EQ(text::ToLower(self->exeName), "kl_contract_tests.exe");
}

// Destroys the window as soon as WM_CLOSE arrives; the test expects the window to be gone right
// after AskToClose.
LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(RealMachineTest, TopWindowsAreListedAndCanBeAskedToClose) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KlContractProbe";
    // The result is not checked, since the class may already be registered in this process.
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowW(L"KlContractProbe", L"Mirel probe \x041E\x043A\x043D\x043E", WS_OVERLAPPED, 0, 0,
                                      10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // If no window can be made, the test is skipped and reports the system's error code.
    if (!window) GTEST_SKIP() << "no window can be made here (error " << GetLastError() << ")";
    // The handle is compared as an unsigned integer, the form in which TopWindows reports it.
    const auto handle = reinterpret_cast<std::uintptr_t>(window);
    const auto windows = machine_.desktop.TopWindows();
    const auto found = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.handle == handle; });
    ASSERT_NE(found, windows.end());
    EXPECT_EQ(found->className, "KlContractProbe");
    // The title was given as UTF-16 escapes and must read back as the same text in UTF-8.
    EXPECT_EQ(found->title, "Mirel probe Окно");
    EXPECT_TRUE(machine_.desktop.WindowExists(handle));
    machine_.desktop.AskToClose(handle);
    EXPECT_FALSE(machine_.desktop.WindowExists(handle));
}

}  // namespace
}  // namespace kl::contract
