/*
 * Checks the counts of shared files kept as values under install::kSharedFilesKey. CountSharedCopy
 * counts a copy once for each installation name, and only when it lies directly in the system or
 * driver folder, whatever the case of the letters; CountedBy and ReleaseCountedFile read and undo
 * one installation's share. CountSharedFile and ReleaseSharedFile raise and lower a count
 * directly. At zero the value is deleted, and a release that the registry refuses reports false
 * and changes nothing.
 */
#include "install/SharedFiles.h"

#include <gtest/gtest.h>

#include "registration/InstallSource.h"
#include "support/MemoryRegistry.h"

namespace kl::test {
namespace {

using install::SharedFileCount;
using platform::RegRoot;

constexpr const char* kSystem = "C:\\WINDOWS\\system32";
constexpr const char* kDrivers = "C:\\WINDOWS\\system32\\spool\\drivers\\w32x86";

TEST(SharedFiles, CopiesIntoTheSystemAndDriverFoldersAreCountedOncePerInstallation) {
    MemoryRegistry registry;
    const struct {
        const char* destination;
        // Koralink 5.0 counts once and Koralink 6.0 twice, so a counted file ends at 2; files in a
        // subfolder or outside the system folders get no value at all.
        std::optional<std::uint32_t> count;  // after two installations, one of them done twice
    } rows[] = {
        /* 0 */ {"C:\\WINDOWS\\system32\\krlnkf32.dll", 2},
        /* 1 */ {"c:\\windows\\SYSTEM32\\klfax.drv", 2},
        /* 2 */ {"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\klfax.drv", 2},
        /* 3 */ {"C:\\WINDOWS\\system32\\sub\\deeper.dll", std::nullopt},
        /* 4 */ {"C:\\Program Files\\Mirel\\Koralink\\koralink.exe", std::nullopt},
    };
    // The second "Koralink 6.0" shows that the same installation does not count a file twice.
    for (const char* installation : {"Koralink 5.0", "Koralink 6.0", "Koralink 6.0"})
        for (const auto& row : rows)
            install::CountSharedCopy(registry, installation, row.destination, kSystem, kDrivers);
    for (std::size_t row = 0; row < std::size(rows); ++row)
        EXPECT_EQ(SharedFileCount(registry, rows[row].destination), rows[row].count) << "row " << row;
    EXPECT_TRUE(install::CountedBy(registry, "Koralink 6.0", rows[1].destination));
    EXPECT_FALSE(install::CountedBy(registry, "Koralink 6.0", rows[3].destination));
    // Releasing returns true, clears the installation's mark and lowers 2 to 1.
    EXPECT_TRUE(install::ReleaseCountedFile(registry, "Koralink 6.0", rows[1].destination));
    EXPECT_FALSE(install::CountedBy(registry, "Koralink 6.0", rows[1].destination));
    EXPECT_EQ(SharedFileCount(registry, rows[1].destination), 1u);
}

TEST(SharedFiles, CountsGoDownToNothingAndACountOfAnotherTypeStartsAgain) {
    MemoryRegistry registry;
    const char* file = "C:\\WINDOWS\\system32\\krlnkf32.dll";
    // A value of the wrong type counts as no count: two counts then give 2, not a larger number.
    registry.Set(RegRoot::LocalMachine, install::kSharedFilesKey, file, "garbage");
    install::CountSharedFile(registry, file);
    install::CountSharedFile(registry, file);
    EXPECT_EQ(SharedFileCount(registry, file), 2u);
    EXPECT_TRUE(install::ReleaseSharedFile(registry, file));
    EXPECT_EQ(SharedFileCount(registry, file), 1u);
    EXPECT_TRUE(install::ReleaseSharedFile(registry, file));
    // The second release removes the value instead of leaving it at 0.
    EXPECT_EQ(registry.ReadValue(RegRoot::LocalMachine, install::kSharedFilesKey, file), std::nullopt);

    install::CountSharedFile(registry, file);
    install::CountSharedFile(registry, file);
    registry.DenyChanges(RegRoot::LocalMachine);
    // With changes denied the release fails, and the count stays at 2.
    EXPECT_FALSE(install::ReleaseSharedFile(registry, file));
    EXPECT_EQ(SharedFileCount(registry, file), 2u);
}

// The source folder goes into the uninstall entry named by the product version.
TEST(InstallSource, WrittenIntoTheEntryOfItsVersion) {
    MemoryRegistry registry;
    registration::WriteInstallSource(registry, "Koralink 5.0", "D:\\KORALINK");
    EXPECT_EQ(registry.Get(RegRoot::LocalMachine,
                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Koralink 5.0", "InstallSource"),
              "D:\\KORALINK");
}

}  // namespace
}  // namespace kl::test
