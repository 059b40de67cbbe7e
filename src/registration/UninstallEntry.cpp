/*
 * Fills the product's uninstall entry under HKEY_LOCAL_MACHINE, keyed "<ProductName>
 * <VersionNumber>" below product::kUninstallKeys. AddUninstallInfo writes the displayed values,
 * the install source, the quiet uninstall command and the change and repair flags at setup time.
 * AddInstallFacts later adds the size and day to the same entry, which it finds through the same
 * product-version text.
 */
#include "registration/UninstallEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "base/Product.h"
#include "registration/InstallSource.h"
#include "registration/WebAddress.h"
#include "text/Path.h"

namespace kl::registration {
void AddUninstallInfo(platform::Registry& registry, const config::SetupConfig& config, const lang::Language& language,
                      const std::string& installDir) {
    // For example, ProductName "X" and VersionNumber "2.0" give "X 2.0". That text starts the
    // display name and is also the entry's key name.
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
    const std::string key = product::kUninstallKeys + productVersion;
    // The values are written in array order. A SystemError from one write leaves the later values
    // and the install source unwritten.
    for (const auto& [name, data] : values) registry.WriteString(platform::RegRoot::LocalMachine, key, name, data);
    WriteInstallSource(registry, productVersion, config.SourceDir);
    // What deployment tools and the list of programs read besides: how to
    // remove without a question, and that the uninstaller offers repair
    // but no change of the installation.
    registry.WriteString(platform::RegRoot::LocalMachine, key, "QuietUninstallString",
                         "\"" + text::JoinPath(installDir, product::kUninstaller) + "\" /S");
    registry.WriteDword(platform::RegRoot::LocalMachine, key, "NoModify", 1);
    registry.WriteDword(platform::RegRoot::LocalMachine, key, "NoRepair", 0);
}

void AddInstallFacts(platform::Registry& registry, std::string_view productVersion, std::uint64_t writtenBytes,
                     const platform::LocalTime& date) {
    const std::string key = product::kUninstallKeys + std::string(productVersion);
    constexpr std::uint64_t kKilobyte = 1024;
    // The size is rounded up: 1 to 1024 bytes give 1, 1025 bytes give 2, and 0 bytes give 0.
    const std::uint64_t kilobytes = (writtenBytes + kKilobyte - 1) / kKilobyte;
    registry.WriteDword(platform::RegRoot::LocalMachine, key, "EstimatedSize",
                        static_cast<std::uint32_t>(std::min<std::uint64_t>(kilobytes, UINT32_MAX)));
    char day[16];
    // Year, month and day are zero-padded to 4, 2 and 2 digits. Eight digits and the terminator
    // fit the buffer for any four-digit year.
    std::snprintf(day, sizeof day, "%04d%02d%02d", date.year, date.month, date.day);
    registry.WriteString(platform::RegRoot::LocalMachine, key, "InstallDate", day);
}

}  // namespace kl::registration
