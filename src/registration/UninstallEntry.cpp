#include "registration/UninstallEntry.h"

#include <string>
#include <utility>

#include "registration/WebAddress.h"

namespace kl::registration {
namespace {

constexpr const char* kUninstallKeys = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

}  // namespace

void AddUninstallInfo(install::InstallContext& context) {
    const config::SetupConfig& config = context.config;
    const std::string& installDir = context.env.InstallDir;
    const std::string productVersion = config.ProductName + " " + config.VersionNumber;
    const std::string repairText = context.language.GetLangStr("удаление/восстановление", "cDelRepFiles", lang::SETUP);
    const std::pair<const char*, std::string> values[] = {
        {"DisplayName", productVersion + " (" + repairText + ")"},
        {"UninstallString", "\"" + installDir + "\\kluninst.exe\""},
        {"DisplayIcon", installDir + "\\koralink.exe,0"},
        {"URLInfoAbout", config.HomePage},
        {"DisplayVersion", config.VersionNumber},
        {"Publisher", "Mirel Association"},
        {"HelpLink", MailLink(config.MailTo)},
    };
    const std::string key = kUninstallKeys + productVersion;
    for (const auto& [name, data] : values)
        context.machine.registry.WriteString(platform::RegRoot::LocalMachine, key, name, data);
}

}  // namespace kl::registration
