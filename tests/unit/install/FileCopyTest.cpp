#include "../trust/MediumOnDisk.h"
#include "InstallFixture.h"
#include "install/CopyCheck.h"
#include "install/FileCopy.h"

namespace kl::test {
namespace {

class FileCopyTest : public InstallFixture {
protected:
    FileCopyTest() {
        machine.files.AddFile("D:\\koralink.exe", "new program");
        machine.files.AddDirectory(env.InstallDir);
    }

    const std::string source = "D:\\koralink.exe";
    const std::string destination = env.InstallDir + "\\koralink.exe";
};

TEST_F(FileCopyTest, ACopiedFileIsLoggedFirstShownAndCountedBySize) {
    Context();
    OpenLog();
    install::FileCopier(*context, *log).CopyOneFile(source, destination);

    EXPECT_EQ(LogText(), "file: " + destination + "\r\n");
    EXPECT_EQ(machine.files.Contents(destination), "new program");
    EXPECT_EQ(screens.events, std::vector<std::string>{"copying: Копируется файл: " + destination});
    EXPECT_EQ(screens.progressPosition, 11u);
    EXPECT_TRUE(machine.dialogs.Shown().empty());
}

TEST_F(FileCopyTest, AnExistingFileIsReplacedAndTheBarMovesByTheNewSize) {
    machine.files.AddFile(destination, "old");
    Context();
    OpenLog();
    install::FileCopier(*context, *log).CopyOneFile(source, destination);
    install::FileCopier(*context, *log).CopyOneFile(source, destination);

    EXPECT_EQ(machine.files.Contents(destination), "new program");
    EXPECT_EQ(screens.progressPosition, 22u);
    EXPECT_EQ(LogText(), "file: " + destination + "\r\nfile: " + destination + "\r\n");
}

// Every way a copy fails: the line stays in the log, one error message names
// the destination while the window shows it, the backdrop is repainted after
// it, the bar stays.
TEST_F(FileCopyTest, AFailedCopyIsLoggedReportedOnceAndTheBarStays) {
    struct Row {
        const char* what;
        std::string source;
        std::string destination;
        std::uint32_t existingAttributes;  // 0: no file at the destination
        bool failCopy;
    };
    const std::string inDir = env.InstallDir + "\\koralink.exe";
    const Row rows[] = {
        /* 0 */ {"missing source", "D:\\missing.exe", inDir, 0, false},
        /* 1 */ {"read-only destination", source, inDir, platform::attr::ReadOnly, false},
        /* 2 */ {"hidden destination", source, inDir, platform::attr::Hidden, false},
        /* 3 */ {"missing folder", source, env.InstallDir + "\\absent\\koralink.exe", 0, false},
        /* 4 */ {"system refuses", source, inDir, 0, true},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        MemoryMachine m;
        m.files.AddFile("D:\\koralink.exe", "new program");
        m.files.AddDirectory(env.InstallDir);
        if (r.existingAttributes) m.files.AddFile(r.destination, "old", r.existingAttributes);
        if (r.failCopy) m.files.FailCopyTo(r.destination);
        platform::Machine rowSeam = m.Machine();
        RecordingScreens rowScreens;
        install::InstallContext c = ContextOn(rowSeam, env, rowScreens);
        install::InstallLog rowLog(m.files, env.InstallDir + "\\install.log");

        install::FileCopier(c, rowLog).CopyOneFile(r.source, r.destination);

        EXPECT_EQ(m.files.Contents(env.InstallDir + "\\install.log"), "file: " + r.destination + "\r\n")
            << "row " << row << ": " << r.what;
        ASSERT_EQ(m.dialogs.Shown().size(), 1u) << "row " << row << ": " << r.what;
        EXPECT_EQ(m.dialogs.Shown()[0].type, platform::DialogType::Error) << "row " << row;
        EXPECT_EQ(m.dialogs.Shown()[0].text, r.destination + " Ошибка при копировании файла") << "row " << row;
        EXPECT_EQ(m.dialogs.Shown()[0].buttons.size(), 1u) << "row " << row;
        EXPECT_EQ(rowScreens.events, (std::vector<std::string>{"copying: Копируется файл: " + r.destination,
                                                               "repaint progress", "backdrop"}))
            << "row " << row << ": " << r.what;
        EXPECT_EQ(rowScreens.progressPosition, 0u) << "row " << row;
        if (r.existingAttributes) {
            EXPECT_EQ(m.files.Contents(r.destination), "old") << "row " << row;
        }
    }
}

// A large file moves the bar while it is copied and leaves it moved by the
// file's size; a failed copy takes back what it showed.
TEST_F(FileCopyTest, TheBarMovesWithinALargeFileAndEndsAtTheSumOfTheSizes) {
    const std::string large(150 * 1024, 'x');
    machine.files.AddFile("D:\\large.dat", large);
    machine.files.AddDirectory(env.InstallDir + "\\locked");
    machine.files.AddFile(env.InstallDir + "\\locked\\large.dat", "old", platform::attr::ReadOnly);
    Context();
    OpenLog();
    install::FileCopier copier(*context, *log);
    copier.CopyOneFile(source, destination);
    copier.CopyOneFile("D:\\large.dat", env.InstallDir + "\\large.dat");
    copier.CopyOneFile("D:\\large.dat", env.InstallDir + "\\locked\\large.dat");

    EXPECT_EQ(screens.fileProgress, (std::vector<std::uint64_t>{11, 65536, 131072, 153600, 0}));
    EXPECT_EQ(screens.progressPosition, 11u + 153600u);
    EXPECT_EQ(machine.files.Contents(env.InstallDir + "\\large.dat"), large);
    EXPECT_EQ(machine.dialogs.Shown().size(), 1u);
}

TEST_F(FileCopyTest, AFailedLogLineEndsTheStepBeforeTheCopy) {
    Context();
    OpenLog();
    machine.files.FailWriteNumber(1);
    EXPECT_THROW(install::FileCopier(*context, *log).CopyOneFile(source, destination), platform::SystemError);
    EXPECT_FALSE(machine.files.Has(destination));
    EXPECT_TRUE(screens.events.empty());
}

// A destination another program holds open, shared with nobody: the new file
// waits beside it, in the same folder, and the system moves it into place
// when Windows next starts. The log names the file where it will be; no
// error is shown. A name left waiting by an earlier run is not taken, and
// the later file lands last.
TEST_F(FileCopyTest, AFileInUseIsReplacedWhenWindowsNextStarts) {
    struct Row {
        const char* what;
        bool held;
        bool earlierWaiting;  // an earlier run left koralink.exe.klnew waiting
        std::vector<std::pair<std::string, std::string>> arranged;
    };
    const std::string waiting = destination + ".klnew";
    const Row rows[] = {
        /* 0 */ {"not held", false, false, {}},
        /* 1 */ {"held", true, false, {{waiting, destination}}},
        /* 2 */ {"held, a file waiting already", true, true, {{waiting, destination}, {waiting + "2", destination}}},
    };
    for (std::size_t row = 0; row < std::size(rows); ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + r.what);
        MemoryMachine m;
        m.files.AddFile(source, "new program");
        m.files.AddFile(destination, "old program");
        if (r.earlierWaiting) {
            m.files.AddFile(waiting, "earlier program");
            ASSERT_TRUE(m.files.ReplaceAtRestart(waiting, destination));
        }
        if (r.held) m.files.Lock(destination);
        platform::Machine rowSeam = m.Machine();
        RecordingScreens rowScreens;
        install::InstallContext c = ContextOn(rowSeam, env, rowScreens);
        install::InstallLog rowLog(m.files, env.InstallDir + "\\install.log");
        install::FileCopier copier(c, rowLog);

        EXPECT_TRUE(copier.CopyOneFile(source, destination));

        EXPECT_EQ(copier.FilesAtRestart(), r.held ? 1 : 0);
        EXPECT_EQ(m.files.PendingReplacements(), r.arranged);
        EXPECT_EQ(m.files.Contents(env.InstallDir + "\\install.log"), "file: " + destination + "\r\n");
        EXPECT_TRUE(m.dialogs.Shown().empty());
        EXPECT_EQ(rowScreens.progressPosition, 11u) << "counted as copied";
        EXPECT_EQ(m.files.Contents(destination), r.held ? "old program" : "new program");

        m.files.Restart();
        EXPECT_EQ(m.files.Contents(destination), "new program");
        EXPECT_EQ(m.files.FilesBelow(env.InstallDir),
                  (std::vector<std::string>{env.InstallDir + "\\install.log", destination}));
    }
}

// A listed file is hashed from the pieces the copy reads: the source is not
// opened again for it, and a source that changed is told only once written.
TEST_F(FileCopyTest, AListedFileIsHashedAsTheCopyReadsItWithoutASecondPass) {
    env.manifest = trust::MediumManifest::Parse(ManifestOf(machine, {"koralink.exe"}));
    machine.files.FailOpen(source);
    Context();
    OpenLog();
    EXPECT_TRUE(install::FileCopier(*context, *log).CopyOneFile(source, destination));
    EXPECT_EQ(machine.files.Contents(destination), "new program");

    machine.files.AddFile(source, "new programme");
    EXPECT_THROW(install::FileCopier(*context, *log).CopyOneFile(source, destination), install::MediumDamaged);
    EXPECT_EQ(machine.files.Contents(destination), "new programme") << "refused once written, for the journal to undo";
}

// A file system that reads every file twice from its start, as a copy tried
// again after a failure on the way would.
class CopyingTwice : public MemoryFileSystem {
public:
    std::optional<platform::EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                             bool failIfExists,
                                                             const platform::CopyProgress& progress) override {
        MemoryFileSystem::CopyFileWithProgress(source, destination, failIfExists, progress);
        return MemoryFileSystem::CopyFileWithProgress(source, destination, failIfExists, progress);
    }
};

TEST_F(FileCopyTest, ACopyTriedAgainFromItsStartIsHashedAnew) {
    CopyingTwice twice;
    twice.AddDrive('d');
    twice.AddFile(source, std::string(200 * 1024, 'k'));
    twice.AddDirectory(env.InstallDir);
    machine.files.AddFile(source, std::string(200 * 1024, 'k'));
    env.manifest = trust::MediumManifest::Parse(ManifestOf(machine, {"koralink.exe"}));
    platform::Machine onTwice{machine.registry,  machine.profiles, twice,           machine.shell,
                              machine.libraries, machine.system,   machine.desktop, machine.dialogs};
    install::InstallContext c = ContextOn(onTwice, env, screens);
    install::InstallLog rowLog(twice, env.InstallDir + "\\install.log");
    EXPECT_TRUE(install::FileCopier(c, rowLog).CopyOneFile(source, destination));
}

}  // namespace
}  // namespace kl::test
