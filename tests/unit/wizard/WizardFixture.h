// A wizard on the in-memory machine, with a sample medium in D:\ that each
// test adjusts before start-up.
#pragma once

#include <gtest/gtest.h>

#include "config/ProductResources.h"
#include "config/SetupConfig.h"
#include "support/MemoryMachine.h"
#include "ui/Application.h"
#include "wizard/WizardDlg.h"

namespace kl::test {

// Lays a sample medium in D:\ of a machine: setup.ini with the given
// section "main", the version library reporting a platform code, and the
// printer setup library that installs the printer.
inline void LayMedium(MemoryMachine& m, const std::string& mainSection, int platformCode) {
    m.files.AddDrive('d');
    m.system.programPath = "D:\\setup.exe";
    m.AddProfile("D:\\setup.ini", "[main]\n" + mainSection);
    auto& version = m.libraries.Add("D:\\krlnkf32.dll");
    version.entries["GetVer"] = [platformCode](auto) { return platformCode; };
    version.entries["RemoveService"] = [](auto) { return 1; };
    auto& printer = m.libraries.Add("D:\\klprtstp.dll");
    printer.entries["PrinterDelete"] = [](auto) { return 1; };
    printer.entries["PrinterInstall"] = [](auto) { return 1; };
}

// A medium whose install script copies two files, koralink.exe (10 bytes)
// and readme.txt (7 bytes): setup.ini of section "main" and that file list.
inline void LayTwoFiles(MemoryMachine& m, const std::string& mainSection) {
    m.AddProfile("D:\\setup.ini",
                 "[main]\n" + mainSection + "[file list]\nkoralink.exe=koralink.exe\nreadme.txt=readme.txt\n");
    m.files.AddFile("D:\\koralink.exe", "MZ program");
    m.files.AddFile("D:\\readme.txt", "read me");
}

// The start-up as the program runs it, with the resource library beside
// the program read first.
inline void StartUp(wizard::TWizardDlg& wizard, platform::Machine& machine) {
    wizard.FormCreate(
        config::ReadProductResources(machine.libraries, config::SourceDirOf(machine.system.ProgramPath())));
}

// A wizard that has run its start-up on a machine of a test's own.
struct StartedWizard {
    explicit StartedWizard(MemoryMachine& m) : seam(m.Machine()), wizard(seam, application) { StartUp(wizard, seam); }
    platform::Machine seam;
    ui::Application application;
    wizard::TWizardDlg wizard;
};

class WizardFixture : public ::testing::Test {
protected:
    WizardFixture() { LayMedium(machine, "ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n", 3); }

    void WriteSetupIni(const std::string& mainSection, const std::string& rest = "") {
        machine.AddProfile("D:\\setup.ini", "[main]\n" + mainSection + rest);
    }
    void AddVersionLibrary(int platformCode) {
        machine.libraries.Add("D:\\krlnkf32.dll").entries["GetVer"] = [platformCode](auto) { return platformCode; };
    }
    wizard::TWizardDlg& Start() {
        StartUp(wizard, seam);
        return wizard;
    }

    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
    ui::Application application;
    wizard::TWizardDlg wizard{seam, application};
};

}  // namespace kl::test
