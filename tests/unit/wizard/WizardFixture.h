// A wizard on the in-memory machine, with a sample medium in D:\ that each
// test adjusts before start-up.
#pragma once

#include <gtest/gtest.h>

#include "support/MemoryMachine.h"
#include "ui/Application.h"
#include "wizard/WizardDlg.h"

namespace kl::test {

class WizardFixture : public ::testing::Test {
protected:
    WizardFixture() {
        machine.files.AddDrive('d');
        machine.system.programPath = "D:\\setup.exe";
        WriteSetupIni("ProductName=Koralink\nVersionNumber=5.0\nInstallPath=Mirel\\Koralink\n");
        AddVersionLibrary(3);
    }

    void WriteSetupIni(const std::string& mainSection, const std::string& rest = "") {
        machine.AddProfile("D:\\setup.ini", "[main]\n" + mainSection + rest);
    }
    void AddVersionLibrary(int platformCode) {
        machine.libraries.Add("D:\\krlnkf32.dll").entries["GetVer"] = [platformCode](auto) { return platformCode; };
    }
    wizard::TWizardDlg& Start() {
        wizard.FormCreate();
        return wizard;
    }

    MemoryMachine machine;
    platform::Machine seam = machine.Machine();
    ui::Application application;
    wizard::TWizardDlg wizard{seam, application};
};

}  // namespace kl::test
