// An installation on the in-memory machine, ready for any install step:
// the sample medium in D:\, a destination on C:, the user's choices as the
// wizard hands them over, the built-in language, and recording screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/EndProgram.h"
#include "install/InstallContext.h"
#include "install/InstallLog.h"
#include "support/MemoryMachine.h"
#include "support/RecordingScreens.h"

namespace kl::test {

// What a whole installation needs besides the medium's script and files: the
// folders of the shortcuts, and the product's libraries in D:\ answering
// that the driver service is removed and the printer removed and installed.
inline void LayInstallTargets(MemoryMachine& machine, const config::Environment& env) {
    for (const std::string& folder : {env.ProgramsDir, env.DesktopDir, env.SendToDir, env.QuickLaunchDir})
        machine.files.AddDirectory(folder);
    auto& version = machine.libraries.Add("D:\\krlnkf32.dll");
    version.entries["RemoveService"] = [](auto) { return 1; };
    auto& printer = machine.libraries.Add("D:\\klprtstp.dll");
    printer.entries["PrinterDelete"] = [](auto) { return 1; };
    printer.entries["PrinterInstall"] = [](auto) { return 1; };
}

// A small medium in D:\ with its libraries, and the folders of the shortcuts.
inline void LayOutMedium(MemoryMachine& machine, const config::Environment& env) {
    machine.files.AddDrive('d');
    machine.AddProfile("D:\\setup.ini",
                       "[main]\nProductName=Koralink\n"
                       "[directory list]\nd=DATA\\LOG\nservice=service\ncover=COVER\n"
                       "[file list]\nkoralink.exe=koralink.exe\nkrlnkf32.dll=$\\krlnkf32.dll\n"
                       "[if not exist]\nstandard.klc=COVER\\standard.klc\n"
                       "[common shortcut list]\nkoralink.exe /settings=Настройка\n");
    machine.files.AddFile("D:\\koralink.exe", "program");
    machine.files.AddFile("D:\\krlnkf32.dll", "version library");
    machine.files.AddFile("D:\\standard.klc", "cover");
    LayInstallTargets(machine, env);
}

// What `action` ends the program with; a failure of the test when it goes
// on instead.
template <class Action>
EndProgram EndOf(Action&& action) {
    try {
        action();
    } catch (const EndProgram& end) {
        return end;
    }
    ADD_FAILURE() << "the program did not end";
    return {};
}

class InstallFixture : public ::testing::Test {
protected:
    InstallFixture() {
        machine.files.AddDrive('d');
        machine.system.programPath = "D:\\setup.exe";
        config.SourceDir = "D:";
        config.ProductName = "Koralink";
        config.VersionNumber = "5.0";
        config.InstallPath = "Mirel\\Koralink";
        config.NeedDiskSpace = 1000;
        env.platformCode = 3;
        env.ProgramFilesDir = "C:\\Program Files\\";
        env.InstallDir = "C:\\Program Files\\Mirel\\Koralink";
        env.ProgramsDir = "C:\\ProgramData\\Programs";
        env.DesktopDir = "C:\\Users\\Public\\Desktop";
        env.SendToDir = "C:\\Users\\u\\SendTo";
        env.QuickLaunchDir = "C:\\Users\\u\\AppData\\Microsoft\\Internet Explorer\\Quick Launch";
        env.SystemDir = "C:\\WINDOWS\\system32";
        env.PrinterDriverDir = "C:\\WINDOWS\\system32\\spool\\DRIVERS\\W32X86";
        choices.addLinkToStart = choices.addLinkToDeskTop = choices.addLinkToQuickLaunch = true;
        for (const FileKindFacts& facts : kFileKinds) choices.fileKinds.Set(facts.kind, true);
        choices.groupName = "Koralink 5.0";
        choices.language = "Russian";
        language.SetRussianIndex(0);
        language.Select(0, "Russian", "D:");
    }

    // The context of one run; made anew so a test can change the values
    // above first.
    install::InstallContext& Context() {
        context = std::make_unique<install::InstallContext>(ContextOn(seam, env, screens));
        return *context;
    }

    // A context like Context()'s for a machine, environment or screens of a
    // test's own (a row of a table).
    install::InstallContext ContextOn(platform::Machine& rowSeam, const config::Environment& rowEnv,
                                      install::InstallScreens& rowScreens) {
        return install::InstallContext{.machine = rowSeam,
                                       .config = config,
                                       .env = rowEnv,
                                       .choices = choices,
                                       .language = language,
                                       .screens = rowScreens};
    }

    // Opens install.log in the destination folder, as the sequence does.
    install::InstallLog& OpenLog() {
        machine.files.CreateDirectoryTree(env.InstallDir);
        log = std::make_unique<install::InstallLog>(machine.files, env.InstallDir + "\\install.log");
        return *log;
    }

    std::string LogText() const { return machine.files.Contents(env.InstallDir + "\\install.log"); }

    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
    config::SetupConfig config;
    config::Environment env;
    install::InstallChoices choices;
    lang::Language language{machine.profiles};
    RecordingScreens screens;
    std::unique_ptr<install::InstallContext> context;
    std::unique_ptr<install::InstallLog> log;
};

}  // namespace kl::test
