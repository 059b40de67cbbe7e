#include "registration/UninstallEntry.h"

#include <string>
#include <utility>

#include "base/Product.h"
#include "registration/WebAddress.h"
#include "text/Path.h"

namespace kl::registration {
namespace {

constexpr const char* kUninstallKeys = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

}  // namespace

void AddUninstallInfo(platform::Registry& registry, const config::SetupConfig& config, const lang::Language& language,
                      const std::string& installDir) {
    const std::string productVersion = config.ProductName + " " + config.VersionNumber;
    const std::string repairText = language.GetLangStr("удаление/восстановление", "cDelRepFiles", lang::SETUP);
    const std::pair<const char*, std::string> values[] = {
        {"DisplayName", productVersion + " (" + repairText + ")"},
        {"UninstallString", "\"" + text::JoinPath(installDir, product::kUninstaller) + "\""},
        {"DisplayIcon", text::JoinPath(installDir, product::kMainProgram) + ",0"},
        {"URLInfoAbout", config.HomePage},
        {"DisplayVersion", config.VersionNumber},
        {"Publisher", "Mirel Association"},
        {"HelpLink", MailLink(config.MailTo)},
    };
    const std::string key = kUninstallKeys + productVersion;
    for (const auto& [name, data] : values) registry.WriteString(platform::RegRoot::LocalMachine, key, name, data);
}

}  // namespace kl::registration
