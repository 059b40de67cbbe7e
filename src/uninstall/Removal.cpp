#include "uninstall/Removal.h"

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "install/SharedFiles.h"
#include "text/CaseFold.h"
#include "uninstall/ProductPrograms.h"
#include "uninstall/Registrations.h"
#include "uninstall/RemovalRules.h"

namespace kl::uninstall {
namespace {

constexpr int kTemporaryNames = 10;

std::size_t Depth(std::string_view path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\'));
}

class Remover {
public:
    Remover(platform::Machine& machine, const Places& places, const InstallRecord& record,
            const RemovalRequest& request, RemovalProgress& progress)
        : machine_(machine),
          files_(machine.files),
          places_(places),
          record_(record),
          request_(request),
          progress_(progress),
          rules_(machine.files, places, record),
          logPath_(places.installDir + "\\" + kInstallLogName) {}

    RemovalReport Run() {
        for (const SetAside& line : record_.setAside)
            report_.Add(Outcome::Skipped, "install.log, line " + std::to_string(line.line) + ": " + line.excerpt,
                        line.reason);
        if (record_.damaged) report_.Add(Outcome::Skipped, logPath_, "damaged or cut off: removing what it names");
        progress_.Enter(Phase::ServiceAndPrinter);
        RemoveServiceAndPrinter(machine_, places_, record_, report_);
        progress_.Enter(Phase::Files);
        RemoveFiles();
        if (request_.fullRemoval) RemoveEverythingBelow(places_.installDir);
        progress_.Enter(Phase::Folders);
        RemoveFolders();
        progress_.Enter(Phase::Registrations);
        RemoveRegistrations(machine_, places_, record_, report_);
        progress_.Enter(Phase::Finishing);
        ReportLeftovers(places_.installDir);
        if (!report_.Any(Outcome::Failed)) RemoveUninstallEntry(machine_.registry, places_, record_, report_);
        if (report_.Any(Outcome::Failed))
            WriteWhatIsLeft();
        else
            Finish();
        return std::move(report_);
    }

private:
    bool IsOwn(std::string_view path) const { return SamePath(path, request_.programPath) || SamePath(path, logPath_); }

    bool IsSettingsFile(std::string_view path) const {
        return SamePath(path, places_.installDir + "\\" + kSettingsFileName);
    }

    void Skip(const LogPath& line, const std::string& reason) {
        report_.Add(Outcome::Skipped, "install.log, line " + std::to_string(line.line) + ": " + line.path, reason);
    }

    // Deletes a file, read-only or not; nothing to say when it is gone
    // already. True when the file is gone.
    bool RemoveOne(const std::string& path) {
        const std::optional<std::uint32_t> attributes = files_.AttributesOf(path);
        if (!attributes) return true;
        if (*attributes & platform::attr::Directory) {
            report_.Add(Outcome::Skipped, path, "a folder, named as a file");
            return false;
        }
        if (*attributes & platform::attr::ReadOnly)
            files_.ChangeAttributes(path, *attributes & ~platform::attr::ReadOnly);
        if (!files_.RemoveFile(path)) {
            report_.Add(Outcome::Failed, path, "in use or refused");
            return false;
        }
        report_.Add(Outcome::Removed, path);
        return true;
    }

    // A file of the system or printer-driver folder goes when the last
    // installation that counted it goes. Only a file this installation
    // counted, by the list in its uninstall entry, is counted down, and only
    // once; its count stays while the file cannot be removed.
    void RemoveShared(const std::string& path) {
        platform::Registry& registry = machine_.registry;
        const std::string& installation = record_.productVersion;
        if (!install::CountedBy(registry, installation, path)) {
            if (files_.FileExists(path)) report_.Add(Outcome::Kept, path, "not counted by this installation");
            return;
        }
        if (install::SharedFileCount(registry, path).value_or(0) > 1) {
            if (install::ReleaseCountedFile(registry, installation, path))
                report_.Add(Outcome::Kept, path, "still used by another installation");
            else
                report_.Add(Outcome::Failed, path, "its count could not be changed");
            return;
        }
        if (RemoveOne(path) && !install::ReleaseCountedFile(registry, installation, path))
            report_.Add(Outcome::Failed, path, "its count could not be changed");
    }

    void RemoveFiles() {
        const std::size_t total = record_.files.size() + record_.folders.size();
        std::size_t done = 0;
        for (auto line = record_.files.rbegin(); line != record_.files.rend(); ++line) {
            progress_.Advance(++done, total);
            const std::string& path = line->path;
            const Place place = PlaceOf(places_, path, record_.productVersion);
            if (const auto refusal = rules_.Refusal(path, place, false)) {
                Skip(*line, *refusal);
                continue;
            }
            if (IsOwn(path)) continue;
            if (IsSettingsFile(path) && !request_.fullRemoval) {
                if (files_.FileExists(path)) report_.Add(Outcome::Kept, path, "your settings");
                continue;
            }
            if (place == Place::SharedFolder)
                RemoveShared(path);
            else
                RemoveOne(path);
        }
    }

    // A full removal: what the installation did not write goes as well.
    // Links and junctions are removed themselves, never followed.
    void RemoveEverythingBelow(const std::string& folder) {
        for (const platform::FoundEntry& entry : files_.Find(folder + "\\*")) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string path = folder + "\\" + entry.name;
            const bool directory = entry.attributes & platform::attr::Directory;
            if (directory && !(entry.attributes & platform::attr::ReparsePoint)) {
                RemoveEverythingBelow(path);
                RemoveFolder(path);
            } else if (directory) {
                RemoveFolder(path);
            } else if (!IsOwn(path)) {
                RemoveOne(path);
            }
        }
    }

    void RemoveFolder(const std::string& path) {
        if (!handledFolders_.insert(text::ToLower(path)).second) return;
        if (!files_.DirectoryExists(path)) return;
        if (files_.RemoveEmptyDirectory(path))
            report_.Add(Outcome::Removed, path);
        else if (report_.FailedBelow(path) || request_.fullRemoval)
            report_.Add(Outcome::Failed, path, "not empty");
        else
            report_.Add(Outcome::Kept, path, "holds files that stay");
    }

    void RemoveFolders() {
        std::vector<const LogPath*> folders;
        for (const LogPath& line : record_.folders) folders.push_back(&line);
        std::stable_sort(folders.begin(), folders.end(), [](const LogPath* a, const LogPath* b) {
            return Depth(WithoutFinalBackslash(a->path)) > Depth(WithoutFinalBackslash(b->path));
        });
        const std::size_t total = record_.files.size() + record_.folders.size();
        std::size_t done = record_.files.size();
        for (const LogPath* line : folders) {
            progress_.Advance(++done, total);
            const std::string path = WithoutFinalBackslash(line->path);
            const Place place = PlaceOf(places_, path, record_.productVersion);
            if (const auto refusal = rules_.Refusal(line->path, place, true)) {
                Skip(*line, *refusal);
                continue;
            }
            RemoveFolder(path);
        }
    }

    // Files of the install folder that stay and were not named yet: the
    // user's own, and data the product made.
    void ReportLeftovers(const std::string& folder) {
        for (const platform::FoundEntry& entry : files_.Find(folder + "\\*")) {
            if (entry.name == "." || entry.name == "..") continue;
            const std::string path = folder + "\\" + entry.name;
            const bool directory = entry.attributes & platform::attr::Directory;
            if (directory && !(entry.attributes & platform::attr::ReparsePoint)) {
                ReportLeftovers(path);
            } else if (!IsOwn(path) && !Reported(path)) {
                report_.Add(Outcome::Kept, path, "not written by the installation");
            }
        }
    }

    bool Reported(std::string_view path) const {
        return std::any_of(report_.Items().begin(), report_.Items().end(),
                           [&](const ReportItem& item) { return SamePath(item.what, path); });
    }

    // The running program cannot be deleted, but it can be moved: into the
    // temporary folder, where the system removes it when Windows next
    // starts.
    void MoveOwnProgramAway() {
        const std::string& program = request_.programPath;
        if (!files_.FileExists(program)) return;
        const std::string temp = machine_.system.TempFolder();
        for (int n = 0; n < kTemporaryNames; ++n) {
            const std::string target = temp + "\\kluninst" + (n ? "-" + std::to_string(n) : "") + ".exe";
            if (!files_.MoveTo(program, target)) continue;
            files_.RemoveAtRestart(target);
            report_.Add(Outcome::Removed, program);
            return;
        }
        if (files_.RemoveAtRestart(program))
            report_.Add(Outcome::Kept, program, "removed when Windows next starts");
        else
            report_.Add(Outcome::Failed, program, "in use");
    }

    // The install folder and the folders above it that the installation
    // made, up to its root folder below Program Files, each when empty.
    void RemoveInstallFolders() {
        RemoveFolder(places_.installDir);
        const std::string root = WithoutFinalBackslash(record_.rootFolder);
        if (RefusedForm(root) || !IsBelow(places_.installDir, root) || !IsBelow(root, places_.programFilesDir)) return;
        for (std::string folder = ParentOf(places_.installDir); IsBelow(folder, places_.programFilesDir);
             folder = ParentOf(folder)) {
            if (!files_.RemoveEmptyDirectory(folder)) break;
            report_.Add(Outcome::Removed, folder);
            if (SamePath(folder, root)) break;
        }
    }

    void Finish() {
        MoveOwnProgramAway();
        files_.RemoveFile(logPath_);
        RemoveInstallFolders();
    }

    // install.log anew, with its header and only the lines of what failed.
    void WriteWhatIsLeft() {
        std::string text;
        auto line = [&](std::string_view keyword, std::string_view value) {
            text += files_.ToAnsi(std::string(keyword) + ": " + std::string(value)) + "\r\n";
        };
        if (!record_.header.empty()) text += files_.ToAnsi(record_.header) + "\r\n";
        line("version", record_.productVersion);
        if (!record_.rootFolder.empty()) line("rootfolder", record_.rootFolder);
        for (const LogPath& folder : record_.folders)
            if (Failed(WithoutFinalBackslash(folder.path))) line("folder", folder.path);
        for (const LogPath& file : record_.files)
            if (Failed(file.path)) line("file", file.path);
        try {
            files_.CreateFile(logPath_)->Write(std::as_bytes(std::span(text)));
        } catch (const platform::SystemError& error) {
            report_.Add(Outcome::Failed, logPath_, error.what());
        }
    }

    bool Failed(std::string_view path) const {
        const auto failed = report_.Of(Outcome::Failed);
        return std::any_of(failed.begin(), failed.end(),
                           [&](const ReportItem* item) { return SamePath(item->what, path); });
    }

    platform::Machine& machine_;
    platform::FileSystem& files_;
    const Places& places_;
    const InstallRecord& record_;
    const RemovalRequest& request_;
    RemovalProgress& progress_;
    const RemovalRules rules_;
    const std::string logPath_;
    RemovalReport report_;
    std::set<std::string> handledFolders_;
};

}  // namespace

RemovalReport RemoveInstallation(platform::Machine& machine, const Places& places, const InstallRecord& record,
                                 const RemovalRequest& request, RemovalProgress& progress) {
    return Remover(machine, places, record, request, progress).Run();
}

}  // namespace kl::uninstall
