/*
 * Writes one Internet shortcut file per link into the install folder and logs each one after it is
 * written. A failure on a later file therefore leaves the earlier ones written and logged.
 */
#include "registration/UrlFiles.h"

#include <span>
#include <string>
#include <vector>

#include "registration/WebAddress.h"
#include "text/Path.h"

namespace kl::registration {
namespace {

// Two lines, CR LF each, in the ANSI code page.
void WriteUrlFile(platform::FileSystem& files, const std::string& path, const std::string& url) {
    const std::string text = files.ToAnsi("[InternetShortcut]\r\nURL=" + url + "\r\n");
    files.CreateFile(path)->Write(std::as_bytes(std::span(text)));
}

}  // namespace

void CreateUrlFiles(platform::FileSystem& files, const config::SetupConfig& config, const std::string& installDir,
                    install::InstallLog& log) {
    struct UrlFile {
        const char* name;
        std::string url;
    };
    std::vector<UrlFile> urlFiles{{"koralink.url", WebLink(config.HomePage)}, {"mailto.url", MailLink(config.MailTo)}};
    if (!config.Tutorial.empty()) urlFiles.push_back({"tutorial.url", WebLink(config.Tutorial)});

    for (const UrlFile& urlFile : urlFiles) {
        const std::string path = text::JoinPath(installDir, urlFile.name);
        WriteUrlFile(files, path, urlFile.url);
        // Logged only after WriteUrlFile returns, so a file whose write throws is never logged.
        log.File(path);
    }
}

}  // namespace kl::registration
