#include "registration/UrlFiles.h"

#include <span>
#include <string>
#include <vector>

#include "registration/WebAddress.h"

namespace kl::registration {
namespace {

// Two lines, CR LF each, in the ANSI code page.
void WriteUrlFile(platform::FileSystem& files, const std::string& path, const std::string& url) {
    const std::string text = files.ToAnsi("[InternetShortcut]\r\nURL=" + url + "\r\n");
    files.CreateFile(path)->Write(std::as_bytes(std::span(text)));
}

}  // namespace

void CreateUrlFiles(install::InstallContext& context) {
    struct UrlFile {
        const char* name;
        std::string url;
    };
    const config::SetupConfig& config = context.config;
    std::vector<UrlFile> urlFiles{{"koralink.url", WebLink(config.HomePage)}, {"mailto.url", MailLink(config.MailTo)}};
    if (!config.Tutorial.empty()) urlFiles.push_back({"tutorial.url", WebLink(config.Tutorial)});

    for (const UrlFile& urlFile : urlFiles) {
        const std::string path = context.env.InstallDir + "\\" + urlFile.name;
        WriteUrlFile(context.machine.files, path, urlFile.url);
        context.log->File(path);
    }
}

}  // namespace kl::registration
