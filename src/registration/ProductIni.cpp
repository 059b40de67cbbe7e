#include "registration/ProductIni.h"

#include <array>
#include <span>

#include "registration/AffiliateCode.h"
#include "registration/IniText.h"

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

}  // namespace

std::string ReportRecordsValue(int reportRecords) {
    return reportRecords > 1000 ? std::to_string(reportRecords) : "1000";
}

void WriteProductIni(install::InstallContext& context) {
    platform::FileSystem& files = context.machine.files;
    const config::SetupConfig& config = context.config;
    const std::string& installDir = context.env.InstallDir;
    const std::string path = installDir + "\\koralink.ini";

    IniText ini(files.FromAnsi(ReadWholeFile(files, path)));
    ini.Write("History", "Title", config.ProductName);
    ini.Write("History", "ProductName", config.ProductName);
    ini.Write("History", "Version", config.VersionNumber);
    ini.Write("User", "Language", context.choices.language.empty() ? "Russian" : context.choices.language);
    ini.Write("Setup", "Instructions", config.InstructionsFileName);
    if (!ini.HasKey("Send", "SendPath")) ini.Write("Send", "SendPath", installDir + "\\OUT\\");
    if (!ini.HasKey("Report", "Records")) ini.Write("Report", "Records", ReportRecordsValue(context.ReportRecords));
    if (const std::string code = FindAffiliateCode(context.machine.desktop, config.SearchSubStr); !code.empty())
        ini.Write("User", "Affiliate", code);

    const std::string text = files.ToAnsi(ini.Text());
    files.CreateFile(path)->Write(std::as_bytes(std::span(text)));
    context.log->File(path);
}

}  // namespace kl::registration
