// The configuration of the installation medium: section "main" of setup.ini
// beside the setup program, read once at start-up, and the per-language
// file names chosen with the language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Product.h"
#include "platform/Platform.h"

namespace kl::config {

inline constexpr const char* kDefaultMailTo = "support@mirel.example";
inline constexpr const char* kDefaultHomePage = "www.mirel.example";

struct SetupConfig {
    std::string SourceDir;  // folder of the setup program, no trailing backslash
    std::string ProductName;
    std::string VersionNumber;
    std::int32_t NeedDiskSpace = 0;  // bytes
    std::string InstallPath;
    bool VoiceVersion = true;
    std::string MailTo = kDefaultMailTo;
    std::string HomePage = kDefaultHomePage;
    std::string Tutorial;
    std::string DefaultLanguage = product::kBuiltInLanguage;
    std::string SearchSubStr = "klvh5";

    // Chosen later: the install script, and the files of the selected language.
    std::string ScriptIniName = "setup.ini";
    std::string LicenseFileName;
    std::string InstructionsFileName;

    // SourceDir + "\" + name.
    std::string MediumFile(std::string_view name) const;
};

// The folder part of the program's own path, one trailing backslash removed:
// "D:\setup.exe" gives "D:".
std::string SourceDirOf(std::string_view programPath);

// A decimal integer as the profile reader takes it: optional sign, digits,
// and it must fit 32 bits; anything else has no value.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Reads section "main" of SourceDir\setup.ini. A missing file reads as empty.
SetupConfig ReadSetupConfig(platform::Profiles& profiles, std::string sourceDir);

// Reads the licence and read-me file names of a language's section.
void ReadLanguageFiles(platform::Profiles& profiles, SetupConfig& config, std::string_view language, int platformCode);

}  // namespace kl::config
