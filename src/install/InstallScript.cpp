/*
 * Runs the medium's install script, an ini-style file read through the machine's profile store.
 * CreateScriptFolders makes and logs its folders, and CopyScriptFiles copies the files of its
 * 'file list', 'if not exist' and running-platform sections, in that order. Each entry's key names
 * a file on the medium and its value the destination, which CopyDestination routes to the install,
 * system or printer-driver folder. Successful copies are counted as shared through
 * CountSharedCopy; failures are only counted.
 */
#include "install/InstallScript.h"

#include <vector>

#include "install/FileCopy.h"
#include "install/SharedFiles.h"
#include "text/Path.h"

namespace kl::install {
namespace {

// The script's entries of `section`; none when the file or section is missing.
std::vector<platform::ProfileEntry> ReadScriptSection(const InstallContext& context, std::string_view section) {
    return context.machine.profiles.ReadSection(context.config.MediumFile(context.config.ScriptIniName), section);
}

// The section of files only the running platform receives; none for a code
// the version library does not define.
const char* PlatformSection(int platformCode) {
    switch (platformCode) {
        case config::kWin9x:
            return "Win9x";
        case config::kWinNT:
            return "WinNT";
        case config::kWin2000:
            return "Win2K";
        default:
            return nullptr;
    }
}

CopyFolders FoldersOf(const config::Environment& env) { return {env.InstallDir, env.SystemDir, env.PrinterDriverDir}; }

}  // namespace

std::size_t LastCharPos(char c, std::string_view text) {
    const auto at = text.find_last_of(c);
    // Returns the position just after the last c, 1-based, or 0 when c is absent: for 'a\b\c' and
    // a backslash, 4.
    return at == std::string_view::npos ? 0 : at + 1;
}

std::string CopyDestination(const CopyFolders& folders, std::string_view value) {
    const std::string* marked = value.starts_with('%')   ? &folders.PrinterDriverDir
                                : value.starts_with('$') ? &folders.SystemDir
                                                         : nullptr;
    // A leading '%' sends the value to the printer-driver folder and '$' to the system folder,
    // with a backslash after the mark dropped: '$\x.dll' becomes the system folder joined with
    // 'x.dll'. Any other value goes under the install folder.
    if (!marked) return text::JoinPath(folders.InstallDir, value);
    std::string_view rest = value.substr(1);
    if (rest.starts_with('\\')) rest.remove_prefix(1);
    return text::JoinPath(*marked, rest);
}

void CreateScriptFolders(const InstallContext& context, InstallLog& log) {
    const std::string& installDir = context.env.InstallDir;
    for (const platform::ProfileEntry& entry : ReadScriptSection(context, "directory list")) {
        std::string_view folder = entry.value;
        context.machine.files.CreateDirectoryTree(text::JoinPath(installDir, folder));
        log.Folder(text::JoinPath(installDir, folder));
        // Logs each parent of the folder too, deepest first: 'a\b\c' logs a\b\c, then a\b, then a,
        // since slash - 1 is the length before the last backslash.
        while (const std::size_t slash = LastCharPos('\\', folder)) {
            folder = folder.substr(0, slash - 1);
            log.Folder(text::JoinPath(installDir, folder));
        }
    }
}

CopyCounts CopyScriptFiles(const InstallContext& context, InstallLog& log) {
    context.screens.SetProgressMaximum(context.config.NeedDiskSpace);
    const CopyFolders folders = FoldersOf(context.env);
    FileCopier copier(context, log);
    // Product name and version identify this installation to the shared-file counts.
    const std::string installation = context.config.ProductName + " " + context.config.VersionNumber;
    int failed = 0;
    auto copy = [&](const platform::ProfileEntry& entry, const std::string& destination) {
        if (!copier.CopyOneFile(context.config.MediumFile(entry.key), destination))
            ++failed;
        else
            CountSharedCopy(context.machine.registry, installation, destination, folders.SystemDir,
                            folders.PrinterDriverDir);
    };

    for (const platform::ProfileEntry& entry : ReadScriptSection(context, "file list"))
        copy(entry, CopyDestination(folders, entry.value));

    // The test looks where the file would go, so that a file of the system or
    // printer-driver folder that is there already is kept too.
    for (const platform::ProfileEntry& entry : ReadScriptSection(context, "if not exist")) {
        const std::string destination = CopyDestination(folders, entry.value);
        if (!context.machine.files.FileExists(destination)) copy(entry, destination);
    }

    if (const char* section = PlatformSection(context.env.platformCode))
        for (const platform::ProfileEntry& entry : ReadScriptSection(context, section))
            copy(entry, CopyDestination(folders, entry.value));
    return {failed, copier.FilesAtRestart()};
}

}  // namespace kl::install
