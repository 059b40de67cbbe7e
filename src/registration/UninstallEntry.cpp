#include "registration/UninstallEntry.h"

#include <utility>

#include "registration/WebAddress.h"

namespace kl::registration {

std::string UninstallKey(const config::SetupConfig& config) {
    return kUninstallKeys + config.ProductName + " " + config.VersionNumber;
}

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
    const std::string key = UninstallKey(config);
    for (const auto& [name, data] : values)
        context.machine.registry.WriteString(platform::RegRoot::LocalMachine, key, name, data);
}

}  // namespace kl::registration
