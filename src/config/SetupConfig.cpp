/*
 * Reads setup.ini from the medium folder into SetupConfig: section "main" once at start-up, then
 * the language section's file names once a language is chosen. Every read has a fallback, so a
 * missing file or key gives the defaults. ParseInt32 is the one number reader, shared with the
 * resource library code.
 */
#include "config/SetupConfig.h"

#include <charconv>

#include "base/Product.h"
#include "text/Path.h"

namespace kl::config {
namespace {

constexpr const char* kSetupIni = "setup.ini";
constexpr const char* kMain = "main";

// A missing key reads as "", which ParseInt32 rejects, so the fallback is returned; so is any text
// that is no 32-bit integer.
std::int32_t ReadInt(platform::Profiles& profiles, const std::string& file, const char* key, std::int32_t fallback) {
    return ParseInt32(profiles.ReadString(file, kMain, key, "")).value_or(fallback);
}

}  // namespace

std::string SetupConfig::MediumFile(std::string_view name) const { return text::JoinPath(SourceDir, name); }

std::string SourceDirOf(std::string_view programPath) {
    const auto slash = programPath.find_last_of('\\');
    // "D:\setup.exe" keeps "D:\" up to and including the backslash; a path without a backslash
    // gives empty text.
    std::string dir(slash == std::string_view::npos ? std::string_view() : programPath.substr(0, slash + 1));
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    return dir;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // from_chars takes a minus but no plus, so a leading plus is removed first; "+" alone then
    // becomes empty and has no value.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters ("12abc") and overflow ("3000000000") both give no value.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

SetupConfig ReadSetupConfig(platform::Profiles& profiles, std::string sourceDir) {
    SetupConfig c;
    c.SourceDir = std::move(sourceDir);
    const std::string file = c.MediumFile(kSetupIni);
    auto read = [&](const char* key, std::string fallback) { return profiles.ReadString(file, kMain, key, fallback); };
    c.ProductName = read("ProductName", "");
    c.VersionNumber = read("VersionNumber", "");
    c.NeedDiskSpace = ReadInt(profiles, file, "NeedDiskSpace", 0);
    c.InstallPath = read("InstallPath", "");
    // Any nonzero number, and a missing or non-numeric value through the fallback 1, make this
    // true; only "0" makes it false.
    c.VoiceVersion = ReadInt(profiles, file, "VoiceVersion", 1) != 0;
    c.MailTo = read("MailTo", kDefaultMailTo);
    c.HomePage = read("HomePage", kDefaultHomePage);
    c.Tutorial = read("Tutorial", "");
    c.DefaultLanguage = read("Language", product::kBuiltInLanguage);
    c.SearchSubStr = read("SearchSubStr", "klvh5");
    return c;
}

void ReadLanguageFiles(platform::Profiles& profiles, SetupConfig& config, std::string_view language, int platformCode) {
    const std::string file = config.MediumFile(kSetupIni);
    config.LicenseFileName = profiles.ReadString(file, language, "license", "license.txt");
    // Cases 1, 2 and 3 are the values of kWin9x, kWinNT and kWin2000.
    switch (platformCode) {
        case 1:
            config.InstructionsFileName = profiles.ReadString(file, language, "instructions9x", "read_9x.txt");
            break;
        case 2:
            config.InstructionsFileName = profiles.ReadString(file, language, "instructionsNT", "read_nt.txt");
            break;
        case 3:
            config.InstructionsFileName = profiles.ReadString(file, language, "instructions2K", "read_2k.txt");
            break;
        // Another platform code leaves InstructionsFileName as it was.
        default:
            break;
    }
}

}  // namespace kl::config
