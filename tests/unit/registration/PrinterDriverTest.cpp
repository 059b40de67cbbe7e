// The product's printer through the printer setup library: removed before
// the files are copied, installed at the end, one load for both.
#include <stdexcept>
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "registration/PrinterDriver.h"
#include "base/EndProgram.h"
#include "ui/Application.h"

namespace kl::test {
namespace {

const std::string kLibrary = "D:\\klprtstp.dll";

class PrinterDriverTest : public InstallFixture {
protected:
    // A printer library with both entries; PrinterInstall answers `installed`.
    ScriptedLibrary& AddPrinterLibrary(std::int32_t installed = 1) {
        ScriptedLibrary& library = machine.libraries.Add(kLibrary);
        library.entries["PrinterDelete"] = [](auto) { return 0; };
        library.entries["PrinterInstall"] = [installed](auto) { return installed; };
        return library;
    }

    // Filters the recorded calls by entry name, keeping their order.
    std::vector<LibraryCall> CallsOf(const std::string& entry) const {
        std::vector<LibraryCall> calls;
        for (const auto& call : machine.libraries.Calls())
            if (call.entry == entry) calls.push_back(call);
        return calls;
    }

    // The language is read when a message is needed, not at construction: tests that select one
    // after the setup is built still get translated text.
    registration::PrinterSetup printer{seam, language};
    // Its address is the first argument handed to PrinterInstall.
    ui::Application application;
};

TEST_F(PrinterDriverTest, RemovalDeletesThePrinterForThePlatformAndKeepsTheLibrary) {
    for (const int platformCode : {1, 2, 3}) {
        // A fresh machine per platform code keeps call and load counts from adding up across
        // iterations.
        MemoryMachine fresh;
        platform::Machine seam = fresh.Machine();
        fresh.libraries.Add(kLibrary).entries["PrinterDelete"] = [](auto) { return 0; };
        env.platformCode = platformCode;
        registration::PrinterSetup setup(seam, language);

        setup.RemovePrinterDriver(kLibrary, env.platformCode);

        ASSERT_EQ(fresh.libraries.Calls().size(), 1u) << "platform " << platformCode;
        const LibraryCall& call = fresh.libraries.Calls()[0];
        EXPECT_EQ(call.library, kLibrary);
        EXPECT_EQ(call.entry, "PrinterDelete");
        // The platform code is the only argument to PrinterDelete.
        EXPECT_EQ(call.arguments, std::vector<std::intptr_t>{platformCode});
        EXPECT_TRUE(setup.Loaded());
        // The library stays loaded after removal so the later installation can use the same load.
        EXPECT_EQ(fresh.libraries.LoadedNow(), 1) << "platform " << platformCode;
        EXPECT_TRUE(fresh.dialogs.Shown().empty()) << "platform " << platformCode;
    }
}

TEST_F(PrinterDriverTest, RemovalThatCannotHaveTheLibraryOrEntryEndsTheProgram) {
    struct Row {
        const char* libraryPath;  // where the library lies; null for nowhere
        const char* message;
        bool stockBox;  // the stock box, or the localized dialog
    };
    const std::vector<Row> rows = {
        /* 1 */ {nullptr, "Ошибка при загрузке klprtstp.dll", true},
        /* 2: only a library of that name elsewhere */
        {"C:\\WINDOWS\\system32\\klprtstp.dll", "Ошибка при загрузке klprtstp.dll", true},
        /* 3: the library lacks PrinterDelete */ {"D:\\klprtstp.dll", "Ошибка при загрузке PrinterDelete", false},
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        MemoryMachine fresh;
        platform::Machine seam = fresh.Machine();
        // Row 1 adds no library; row 2 adds a full one elsewhere; row 3 adds one at kLibrary
        // without PrinterDelete.
        if (rows[row].libraryPath) {
            ScriptedLibrary& library = fresh.libraries.Add(rows[row].libraryPath);
            library.entries["PrinterInstall"] = [](auto) { return 1; };
            if (std::string(rows[row].libraryPath) != kLibrary)
                library.entries["PrinterDelete"] = [](auto) { return 0; };
        }
        registration::PrinterSetup setup(seam, language);

        const EndProgram end = EndOf([&] { setup.RemovePrinterDriver(kLibrary, env.platformCode); });

        EXPECT_EQ(end.reason, EndProgram::Failed) << "row " << row + 1;
        EXPECT_EQ(end.message, rows[row].message) << "row " << row + 1;
        // A library that cannot be loaded uses the stock box; a missing entry uses the localized
        // dialog.
        EXPECT_EQ(end.box == EndProgram::Box::Stock, rows[row].stockBox) << "row " << row + 1;
        EXPECT_TRUE(fresh.dialogs.Shown().empty()) << "row " << row + 1 << ": told once the changes are undone";
        // No entry is called when the library or PrinterDelete cannot be had.
        EXPECT_TRUE(fresh.libraries.Calls().empty()) << "row " << row + 1;
    }
}

TEST_F(PrinterDriverTest, TheLoadErrorIsTranslatedEvenForTheStockBox) {
    // The library's file name replaces %s in msgLoadError from the selected language file, even
    // though the box is the stock one.
    machine.AddProfile("D:\\English.lng", "[COMMON]\nmsgLoadError=Cannot load %s\n");
    language.Select(1, "English", "D:");

    const EndProgram end = EndOf([&] { printer.RemovePrinterDriver(kLibrary, env.platformCode); });

    EXPECT_EQ(end.message, "Cannot load klprtstp.dll");
    EXPECT_EQ(end.box, EndProgram::Box::Stock);
}

TEST_F(PrinterDriverTest, InstallationHandsOverApplicationPlatformAndNoLanguageFileThenReleases) {
    AddPrinterLibrary();
    // Installation needs the load made by the removal.
    printer.RemovePrinterDriver(kLibrary, env.platformCode);

    printer.InstallPrinterDriver(application, env.platformCode);
    EXPECT_EQ(machine.libraries.LoadedNow(), 1);
    printer.Release();

    const auto calls = CallsOf("PrinterInstall");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].library, kLibrary);
    // The 3 is the fixture's platform code, since this test never sets it, and 0 stands for no
    // open language file.
    const std::vector<std::intptr_t> expected = {reinterpret_cast<std::intptr_t>(&application), 3, 0};
    EXPECT_EQ(calls[0].arguments, expected);
    // One load serves both calls, and Release unloads it.
    EXPECT_EQ(machine.libraries.Loads(kLibrary), 1);
    EXPECT_EQ(machine.libraries.LoadedNow(), 0);
    EXPECT_FALSE(printer.Loaded());
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(PrinterDriverTest, InstallationHandsOverTheOpenLanguageFile) {
    machine.AddProfile("D:\\English.lng", "[SETUP]\ncPrinterInstall=Installing the printer\n");
    language.Select(1, "English", "D:");
    env.platformCode = 1;
    AddPrinterLibrary();
    printer.RemovePrinterDriver(kLibrary, env.platformCode);

    printer.InstallPrinterDriver(application, env.platformCode);

    const auto calls = CallsOf("PrinterInstall");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(language.File(), nullptr);
    // With a language selected, the third argument is the address of the open language file.
    const std::vector<std::intptr_t> expected = {reinterpret_cast<std::intptr_t>(&application), 1,
                                                 reinterpret_cast<std::intptr_t>(language.File())};
    EXPECT_EQ(calls[0].arguments, expected);
}

TEST_F(PrinterDriverTest, OnlyAZeroLowByteEndsTheProgramAndSilently) {
    struct Row {
        std::int32_t result;
        bool ends;
    };
    // Only the low byte decides: 0, 0x100 and 0xFFFFFF00 end the program, while 1, 0x101 and -1
    // let it go on.
    const std::vector<Row> rows = {
        /* 1 */ {0, true},
        /* 2 */ {0x100, true},
        /* 3 */ {static_cast<std::int32_t>(0xFFFFFF00u), true},
        /* 4 */ {1, false},
        /* 5 */ {0x101, false},
        /* 6 */ {-1, false},
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        MemoryMachine fresh;
        platform::Machine seam = fresh.Machine();
        ScriptedLibrary& library = fresh.libraries.Add(kLibrary);
        library.entries["PrinterDelete"] = [](auto) { return 0; };
        library.entries["PrinterInstall"] = [result = rows[row].result](auto) { return result; };
        registration::PrinterSetup setup(seam, language);
        setup.RemovePrinterDriver(kLibrary, env.platformCode);

        if (rows[row].ends) {
            EXPECT_THROW(setup.InstallPrinterDriver(application, env.platformCode), EndProgram) << "row " << row + 1;
        } else {
            EXPECT_NO_THROW(setup.InstallPrinterDriver(application, env.platformCode)) << "row " << row + 1;
        }
        // In both cases nothing is shown.
        EXPECT_TRUE(fresh.dialogs.Shown().empty()) << "row " << row + 1;
    }
}

TEST_F(PrinterDriverTest, AMissingPrinterInstallIsNamedAndEndsTheProgram) {
    machine.libraries.Add(kLibrary).entries["PrinterDelete"] = [](auto) { return 0; };
    printer.RemovePrinterDriver(kLibrary, env.platformCode);

    const EndProgram end = EndOf([&] { printer.InstallPrinterDriver(application, env.platformCode); });

    // A missing entry is named in the message and shown in the localized dialog, and it is never
    // called.
    EXPECT_EQ(end.message, "Ошибка при загрузке PrinterInstall");
    EXPECT_EQ(end.box, EndProgram::Box::Own);
    EXPECT_TRUE(CallsOf("PrinterInstall").empty());
}

TEST_F(PrinterDriverTest, InstallationWithoutTheRemovalIsAnError) {
    AddPrinterLibrary();

    // Installation before any removal throws logic_error before loading or calling anything.
    EXPECT_THROW(printer.InstallPrinterDriver(application, env.platformCode), std::logic_error);

    EXPECT_TRUE(machine.libraries.Calls().empty());
}

}  // namespace
}  // namespace kl::test
