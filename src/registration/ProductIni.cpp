#include "registration/ProductIni.h"

#include <array>
#include <span>

#include "base/Product.h"
#include "registration/AffiliateCode.h"
#include "registration/IniText.h"
#include "text/Path.h"

namespace kl::registration {
namespace {

// The file's bytes; empty when there is no file. A file that is there but
// cannot be read throws, so that it is never replaced by one without the
// user's settings.
std::string ReadWholeFile(platform::FileSystem& files, const std::string& path) {
    if (!files.FileExists(path)) return {};
    const auto file = files.OpenRead(path);
    std::string bytes;
    std::array<std::byte, 4096> buffer;
    while (const std::size_t count = file->Read(buffer))
        bytes.append(reinterpret_cast<const char*>(buffer.data()), count);
    return bytes;
}

void WriteBytes(platform::FileSystem& files, const std::string& path, const std::string& bytes) {
    files.CreateFile(path)->Write(std::as_bytes(std::span(bytes)));
}

// Writing the file empties it first: when the new text cannot be written
// (a full disk), the earlier text is put back before the error goes on, so
// that the user's settings survive.
void WriteBack(platform::FileSystem& files, const std::string& path, const std::string& text,
               const std::string& before) {
    try {
        WriteBytes(files, path, text);
    } catch (const platform::SystemError&) {
        if (!before.empty()) {
            try {
                WriteBytes(files, path, before);
            } catch (const platform::SystemError&) {
                // The first error is the one to report.
            }
        }
        throw;
    }
}

}  // namespace

std::string ReportRecordsValue(int reportRecords) {
    return reportRecords > 1000 ? std::to_string(reportRecords) : "1000";
}

void WriteProductIni(platform::Machine& machine, const config::SetupConfig& config, const std::string& installDir,
                     const std::string& language, int reportRecords, install::InstallLog& log) {
    platform::FileSystem& files = machine.files;
    const std::string path = text::JoinPath(installDir, product::kSettingsFile);

    // The lines stay in the file's own bytes, so that the user's lines come
    // back exactly as they were; only the values written here are converted.
    const std::string before = ReadWholeFile(files, path);
    IniText ini(before);
    const auto set = [&](std::string_view section, std::string_view key, std::string_view value) {
        ini.Write(section, key, files.ToAnsi(value));
    };
    set("History", "Title", config.ProductName);
    set("History", "ProductName", config.ProductName);
    set("History", "Version", config.VersionNumber);
    set("User", "Language", language.empty() ? product::kBuiltInLanguage : language);
    set("Setup", "Instructions", config.InstructionsFileName);
    if (!ini.HasKey("Send", "SendPath")) set("Send", "SendPath", installDir + "\\OUT\\");
    if (!ini.HasKey("Report", "Records")) set("Report", "Records", ReportRecordsValue(reportRecords));
    if (const std::string code = FindAffiliateCode(machine.desktop, config.SearchSubStr); !code.empty())
        set("User", "Affiliate", code);

    WriteBack(files, path, ini.Text(), before);
    log.File(path);
}

}  // namespace kl::registration
