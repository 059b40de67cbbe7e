// Removal of the product's driver service through the version library of
// the installation medium.
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "base/Product.h"
#include "guard/DriverService.h"
#include "base/EndProgram.h"

namespace kl::test {
namespace {

// The version library's place on the medium; a library of the same name elsewhere must not count
// as found.
const std::string kLibrary = "D:\\krlnkf32.dll";

class DriverServiceTest : public InstallFixture {
protected:
    // A version library whose RemoveService keeps the name it was given.
    ScriptedLibrary& AddVersionLibrary(std::int32_t result = 1) {
        ScriptedLibrary& library = machine.libraries.Add(kLibrary);
        // The entry records its one argument, read as a pointer to a C string; any other argument
        // count records "?", so a wrong call shape shows in serviceNames.
        library.entries["RemoveService"] = [this, result](std::span<const std::intptr_t> arguments) {
            serviceNames.push_back(arguments.size() == 1 ? reinterpret_cast<const char*>(arguments[0]) : "?");
            return result;
        };
        return library;
    }

    void Remove(platform::Machine& on) {
        // The library path is built from the medium through the config, so only the medium's copy
        // is loaded.
        guard::RemoveDriverService(on, language, config.MediumFile(product::kVersionLibrary));
    }

    std::vector<std::string> serviceNames;
};

TEST_F(DriverServiceTest, RemovesTheServiceByItsNameAndReleasesTheLibrary) {
    // The result means nothing to the installer, failure value included.
    for (const std::int32_t result : {1, 0, -1}) {
        // Each round clears the names and re-adds the library so the checks see only this round's
        // call and loads.
        serviceNames.clear();
        machine.libraries.Remove(kLibrary);
        AddVersionLibrary(result);

        Remove(seam);

        // The name is passed exactly once, and afterwards the library is released and no dialog is
        // shown, whatever RemoveService returned.
        EXPECT_EQ(serviceNames, std::vector<std::string>{"KlDrv32"}) << "result " << result;
        ASSERT_FALSE(machine.libraries.Calls().empty());
        EXPECT_EQ(machine.libraries.Calls().back().library, kLibrary);
        EXPECT_EQ(machine.libraries.Calls().back().arguments.size(), 1u);
        EXPECT_EQ(machine.libraries.LoadedNow(), 0) << "result " << result;
        EXPECT_TRUE(machine.dialogs.Shown().empty()) << "result " << result;
    }
}

TEST_F(DriverServiceTest, OnlyAClientInstallationOfTheClientServerEditionLeavesTheServiceAlone) {
    struct Row {
        bool clientServer;
        bool server;
        bool removed;
    };
    const std::vector<Row> rows = {
        /* 1: standard edition */ {false, false, true},
        /* 2: client-server edition, server */ {true, true, true},
        /* 3: client-server edition, client */ {true, false, false},
    };
    // The service is handled unless the edition is client-server and the server part was not
    // chosen.
    for (std::size_t row = 0; row < rows.size(); ++row)
        EXPECT_EQ(guard::InstallsDriverService(rows[row].clientServer, rows[row].server), rows[row].removed)
            << "row " << row + 1;
}

TEST_F(DriverServiceTest, ALibraryOrEntryThatCannotBeHadIsNamedAndEndsTheProgram) {
    struct Row {
        const char* libraryPath;  // where the library lies; null for nowhere
        bool hasEntry;
        const char* message;
    };
    const std::vector<Row> rows = {
        /* 1 */ {nullptr, false, "Ошибка при загрузке krlnkf32.dll"},
        /* 2: only a library of that name elsewhere */
        {"C:\\WINDOWS\\system32\\krlnkf32.dll", true, "Ошибка при загрузке krlnkf32.dll"},
        /* 3 */ {"D:\\krlnkf32.dll", false, "Ошибка при загрузке RemoveService"},
    };
    for (std::size_t row = 0; row < rows.size(); ++row) {
        MemoryMachine fresh;
        platform::Machine seam = fresh.Machine();
        // A null path adds no library at all; hasEntry false leaves the library without
        // RemoveService.
        if (rows[row].libraryPath) {
            ScriptedLibrary& library = fresh.libraries.Add(rows[row].libraryPath);
            if (rows[row].hasEntry) library.entries["RemoveService"] = [](auto) { return 1; };
        }
        const EndProgram end = EndOf([&] { Remove(seam); });

        // Either failure ends the program with reason Failed and the installer's own box, naming
        // the library or the entry that could not be had.
        EXPECT_EQ(end.reason, EndProgram::Failed) << "row " << row + 1;
        EXPECT_EQ(end.message, rows[row].message) << "row " << row + 1;
        EXPECT_EQ(end.box, EndProgram::Box::Own) << "row " << row + 1;
        EXPECT_TRUE(fresh.dialogs.Shown().empty()) << "row " << row + 1 << ": told once the changes are undone";
        // No entry was called and nothing stays loaded, so a library found without its entry is
        // released too.
        EXPECT_TRUE(fresh.libraries.Calls().empty()) << "row " << row + 1;
        EXPECT_EQ(fresh.libraries.LoadedNow(), 0) << "row " << row + 1;
    }
}

}  // namespace
}  // namespace kl::test
