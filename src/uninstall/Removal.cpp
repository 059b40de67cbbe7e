#include "uninstall/Removal.h"

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "base/Product.h"
#include "install/SharedFiles.h"
#include "text/CaseFold.h"
#include "uninstall/HeldPath.h"
#include "uninstall/ProductPrograms.h"
#include "uninstall/Registrations.h"
#include "uninstall/RemovalRules.h"

namespace kl::uninstall {
namespace {

constexpr int kTemporaryNames = 10;
constexpr const char* kNewLogSuffix = ".new";

std::size_t Depth(std::string_view path) {
    return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\'));
}

// Deepest first, so that a folder comes after what lies in it.
template <class Item, class PathOf>
void SortDeepestFirst(std::vector<Item>& items, const PathOf& pathOf) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return Depth(pathOf(a)) > Depth(pathOf(b)); });
}

class Remover {
public:
    Remover(platform::Machine& machine, const Places& places, const InstallRecord& log,
            const registration::RemovalRecord& recorded, const RemovalRequest& request, RemovalProgress& progress)
        : machine_(machine),
          files_(machine.files),
          places_(places),
          log_(log),
          recorded_(recorded),
          request_(request),
          progress_(progress),
          logPath_(places.installDir + "\\" + product::kInstallLog) {
        for (const std::string& folder : recorded.createdFolders) created_.push_back(WithoutFinalBackslash(folder));
        SortDeepestFirst(created_, [](const std::string& folder) { return folder; });
    }

    RemovalReport Run() {
        for (const SetAside& line : log_.setAside)
            report_.Add(Outcome::Skipped, "install.log, line " + std::to_string(line.line) + ": " + line.excerpt,
                        line.reason);
        if (log_.damaged) report_.Add(Outcome::Skipped, logPath_, "damaged or cut off: removing what it names");
        progress_.Enter(Phase::ServiceAndPrinter);
        RemoveServiceAndPrinter(machine_, places_, log_, report_);
        progress_.Enter(Phase::Files);
        RemoveFiles();
        if (request_.fullRemoval) EmptyCreatedFolders();
        progress_.Enter(Phase::Folders);
        RemoveFolders();
        progress_.Enter(Phase::Registrations);
        RemoveRegistrations(machine_, places_, log_, report_);
        RemoveCreatedKeys();
        progress_.Enter(Phase::Finishing);
        ReportLeftovers(places_.installDir);
        if (!report_.Any(Outcome::Failed)) RemoveUninstallEntry(machine_.registry, places_, log_, report_);
        if (report_.Any(Outcome::Failed))
            WriteWhatIsLeft();
        else
            Finish();
        return std::move(report_);
    }

private:
    bool IsOwn(std::string_view path) const {
        return SamePath(path, request_.programPath) || SamePath(path, logPath_) ||
               SamePath(path, logPath_ + kNewLogSuffix);
    }

    bool IsSettingsFile(std::string_view path) const {
        return SamePath(path, places_.installDir + "\\" + product::kSettingsFile);
    }

    bool Created(std::string_view folder) const {
        return std::any_of(created_.begin(), created_.end(),
                           [&](const std::string& made) { return SamePath(made, folder); });
    }

    // The folder from which a created folder is opened: the nearest one
    // above it that the installation found there.
    std::string FoundAbove(std::string_view folder) const {
        std::string above = ParentOf(folder);
        while (Created(above)) above = ParentOf(above);
        return above.size() == 2 ? above + "\\" : above;
    }

    static std::string LineName(const LogPath& line) {
        return "install.log, line " + std::to_string(line.line) + ": " + line.path;
    }

    void Skip(const LogPath& line, const std::string& reason) { report_.Add(Outcome::Skipped, LineName(line), reason); }

    // Removes the file held; true when it went. A read-only file loses its
    // flag first, unless it has other names: the flag is theirs too.
    bool RemoveHeldFile(platform::HeldEntry& held, const std::string& path) {
        const platform::EntryFacts facts = held.Facts();
        if (IsLink(facts)) {
            report_.Add(Outcome::Kept, path, "a link or junction: not followed");
            return false;
        }
        if (facts.attributes & platform::attr::Directory) {
            report_.Add(Outcome::Skipped, path, "a folder, named as a file");
            return false;
        }
        if (facts.attributes & platform::attr::ReadOnly) {
            if (facts.links > 1) {
                report_.Add(Outcome::Kept, path, "read-only, and the same file as another name elsewhere");
                return false;
            }
            held.SetAttributes(facts.attributes & ~platform::attr::ReadOnly);
        }
        if (!held.Remove()) {
            if (RemoveAtRestart(path)) return true;
            report_.Add(Outcome::Failed, path, "in use or refused");
            return false;
        }
        report_.Add(Outcome::Removed, path);
        return true;
    }

    // A file another program holds open goes when Windows next starts,
    // before any program can hold it again; true when that is arranged. Only
    // a file in use: one refused for another reason stays, and is named.
    bool RemoveAtRestart(const std::string& path) {
        if (!files_.InUse(path) || !files_.RemoveAtRestart(path)) return false;
        report_.Add(Outcome::AtRestart, path, "in use: removed when Windows next starts");
        return true;
    }

    bool GoesAtRestart(std::string_view path) const {
        const auto waiting = report_.Of(Outcome::AtRestart);
        return std::any_of(waiting.begin(), waiting.end(),
                           [&](const ReportItem* item) { return SamePath(item->what, path); });
    }

    // A folder that could not be removed and holds only what goes when
    // Windows next starts goes then too, after it; true when that is
    // arranged. Its entries are only listed: the system removes the folder
    // only when it is empty by then.
    bool RemoveFolderAtRestart(const std::string& path) {
        bool waits = false;
        for (const platform::FoundEntry& entry : files_.Find(path + "\\*")) {
            if (entry.name == "." || entry.name == "..") continue;
            if (!GoesAtRestart(path + "\\" + entry.name)) return false;
            waits = true;
        }
        if (!waits || !files_.RemoveAtRestart(path)) return false;
        report_.Add(Outcome::AtRestart, path, "removed when Windows next starts, after what it holds");
        return true;
    }

    // Nothing held: gone already, or there and not to be opened. `what`
    // names the path in the report when it leads through a link.
    bool Unopened(const HeldPath& held, const std::string& path, const std::string& what) {
        if (held.throughLink) {
            report_.Add(Outcome::Skipped, what, "leads out of its place through a link");
            return false;
        }
        if (!files_.AttributesOf(path) || RemoveAtRestart(path)) return true;
        report_.Add(Outcome::Failed, path, "in use or refused");
        return false;
    }

    // Deletes a file of `place`, named `what` in the report; true when the
    // file is gone.
    bool RemoveOne(const std::string& path, Place place, const std::string& what) {
        HeldPath held = OpenHeld(files_, PlaceFolder(places_, place, path), path);
        if (!held.entry) return Unopened(held, path, what);
        return RemoveHeldFile(*held.entry, path);
    }

    // A file of the system or printer-driver folder goes when the last
    // installation that counted it goes. Only a file this installation
    // counted, by the list in its uninstall entry, is counted down, and only
    // once; its count stays while the file cannot be removed.
    void RemoveShared(const std::string& path, const std::string& what) {
        platform::Registry& registry = machine_.registry;
        const std::string& installation = log_.productVersion;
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
        if (RemoveOne(path, Place::SharedFolder, what) && !install::ReleaseCountedFile(registry, installation, path))
            report_.Add(Outcome::Failed, path, "its count could not be changed");
    }

    void RemoveFiles() {
        const std::size_t total = log_.files.size() + log_.folders.size();
        std::size_t done = 0;
        for (auto line = log_.files.rbegin(); line != log_.files.rend(); ++line) {
            progress_.Advance(++done, total);
            const std::string& path = line->path;
            const Place place = PlaceOf(places_, path, log_.productVersion);
            if (const auto refusal = RefusalOf(path, place, false)) {
                Skip(*line, *refusal);
                continue;
            }
            if (IsOwn(path)) continue;
            if (IsSettingsFile(path) && !request_.fullRemoval) {
                if (files_.FileExists(path)) report_.Add(Outcome::Kept, path, "your settings");
                continue;
            }
            if (place == Place::SharedFolder)
                RemoveShared(path, LineName(*line));
            else
                RemoveOne(path, place, LineName(*line));
        }
    }

    // A full removal empties the folders the installation created in the
    // install folder: what is in them is the product's, its data included.
    // A folder it found there keeps what it did not write.
    void EmptyCreatedFolders() {
        for (const std::string& folder : created_) {
            const bool inInstallDir = SamePath(folder, places_.installDir) || IsBelow(folder, places_.installDir);
            const bool insideAnother = std::any_of(created_.begin(), created_.end(), [&](const std::string& other) {
                return IsBelow(folder, other) &&
                       (SamePath(other, places_.installDir) || IsBelow(other, places_.installDir));
            });
            if (!inInstallDir || insideAnother) continue;
            HeldPath held = OpenHeld(files_, FoundAbove(folder), folder);
            if (!held.entry) {
                Unopened(held, folder, folder);
                continue;
            }
            if (IsLink(held.entry->Facts())) {
                report_.Add(Outcome::Kept, folder, "a link or junction: not followed");
                continue;
            }
            EmptyHeldFolder(*held.entry, folder);
        }
    }

    // Each entry is opened relative to the folder held, so that one put in
    // the place of a listed entry is what gets checked: a link or junction
    // stays, and nothing is followed.
    void EmptyHeldFolder(platform::HeldEntry& folder, const std::string& path) {
        for (const std::string& name : folder.Names()) {
            const std::string child = path + "\\" + name;
            if (IsOwn(child)) continue;
            const std::unique_ptr<platform::HeldEntry> held = folder.OpenChild(name);
            if (!held) {
                if (!RemoveAtRestart(child)) report_.Add(Outcome::Failed, child, "in use or refused");
                continue;
            }
            const platform::EntryFacts facts = held->Facts();
            if (IsLink(facts)) {
                report_.Add(Outcome::Kept, child, "a link or junction: not followed");
            } else if (facts.attributes & platform::attr::Directory) {
                EmptyHeldFolder(*held, child);
                RemoveHeldFolder(*held, child);
            } else {
                RemoveHeldFile(*held, child);
            }
        }
    }

    void RemoveHeldFolder(platform::HeldEntry& held, const std::string& path) {
        if (!handledFolders_.insert(text::ToLower(path)).second) return;
        if (IsLink(held.Facts())) {
            report_.Add(Outcome::Kept, path, "a link or junction: not followed");
        } else if (held.Remove()) {
            report_.Add(Outcome::Removed, path);
        } else if (!RemoveFolderAtRestart(path)) {
            if (report_.FailedBelow(path) || request_.fullRemoval)
                report_.Add(Outcome::Failed, path, "not empty");
            else
                report_.Add(Outcome::Kept, path, "holds files that stay");
        }
    }

    void RemoveFolder(const LogPath& line, const std::string& path, const std::string& from) {
        if (handledFolders_.count(text::ToLower(path))) return;
        HeldPath held = OpenHeld(files_, from, path);
        if (!held.entry) {
            Unopened(held, path, LineName(line));
            return;
        }
        if (!(held.entry->Facts().attributes & platform::attr::Directory)) return;
        RemoveHeldFolder(*held.entry, path);
    }

    void RemoveFolders() {
        std::vector<const LogPath*> folders;
        for (const LogPath& line : log_.folders) folders.push_back(&line);
        SortDeepestFirst(folders, [](const LogPath* line) { return WithoutFinalBackslash(line->path); });
        const std::size_t total = log_.files.size() + log_.folders.size();
        std::size_t done = log_.files.size();
        for (const LogPath* line : folders) {
            progress_.Advance(++done, total);
            const std::string path = WithoutFinalBackslash(line->path);
            const Place place = PlaceOf(places_, path, log_.productVersion);
            if (const auto refusal = RefusalOf(line->path, place, true)) {
                Skip(*line, *refusal);
                continue;
            }
            RemoveFolder(*line, path, PlaceFolder(places_, place, path));
        }
    }

    // The keys the installation created go once they are empty: what
    // another program put in them keeps them.
    void RemoveCreatedKeys() {
        std::vector<registration::CreatedKey> keys = recorded_.createdKeys;
        SortDeepestFirst(keys, [](const registration::CreatedKey& created) { return created.key; });
        for (const registration::CreatedKey& created : keys)
            machine_.registry.DeleteEmptyKey(created.root, created.key);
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

    // The folders the installation created, the install folder and those
    // above it among them, each when empty.
    void RemoveCreatedFolders() {
        for (const std::string& folder : created_) {
            HeldPath held = OpenHeld(files_, FoundAbove(folder), folder);
            if (!held.entry || IsLink(held.entry->Facts()) || !handledFolders_.insert(text::ToLower(folder)).second)
                continue;
            if (held.entry->Remove())
                report_.Add(Outcome::Removed, folder);
            else
                RemoveFolderAtRestart(folder);
        }
    }

    void Finish() {
        MoveOwnProgramAway();
        if (HeldPath held = OpenHeld(files_, places_.installDir, logPath_); held.entry)
            RemoveHeldFile(*held.entry, logPath_);
        RemoveCreatedFolders();
        const std::string& installDir = places_.installDir;
        if (files_.DirectoryExists(installDir) && !Reported(installDir))
            report_.Add(Outcome::Kept, installDir,
                        Created(installDir) ? "holds files that stay" : "was there before the installation");
    }

    // install.log anew, with its header and only the lines of what failed:
    // written to a new file of its own and moved into place, never through
    // whatever has been put at install.log's name.
    void WriteWhatIsLeft() {
        std::string text;
        auto line = [&](std::string_view keyword, std::string_view value) {
            text += files_.ToAnsi(std::string(keyword) + ": " + std::string(value)) + "\r\n";
        };
        if (!log_.header.empty()) text += files_.ToAnsi(log_.header) + "\r\n";
        line("version", log_.productVersion);
        if (!log_.rootFolder.empty()) line("rootfolder", log_.rootFolder);
        for (const LogPath& folder : log_.folders)
            if (Failed(WithoutFinalBackslash(folder.path))) line("folder", folder.path);
        for (const LogPath& file : log_.files)
            if (Failed(file.path)) line("file", file.path);
        const std::string fresh = logPath_ + kNewLogSuffix;
        try {
            RemoveStale(fresh);
            files_.CreateNewFile(fresh)->Write(std::as_bytes(std::span(text)));
            RemoveStale(logPath_);
            if (!files_.MoveTo(fresh, logPath_)) report_.Add(Outcome::Failed, logPath_, "could not be replaced");
        } catch (const platform::SystemError& error) {
            report_.Add(Outcome::Failed, logPath_, error.what());
        }
    }

    // A file of the install folder about to be written anew; whatever is
    // there, a link included, goes as itself.
    void RemoveStale(const std::string& path) {
        HeldPath held = OpenHeld(files_, places_.installDir, path);
        if (!held.entry) return;
        const platform::EntryFacts facts = held.entry->Facts();
        if (facts.attributes & platform::attr::ReadOnly && !IsLink(facts) && facts.links == 1)
            held.entry->SetAttributes(facts.attributes & ~platform::attr::ReadOnly);
        held.entry->Remove();
    }

    bool Failed(std::string_view path) const {
        const auto failed = report_.Of(Outcome::Failed);
        return std::any_of(failed.begin(), failed.end(),
                           [&](const ReportItem* item) { return SamePath(item->what, path); });
    }

    platform::Machine& machine_;
    platform::FileSystem& files_;
    const Places& places_;
    const InstallRecord& log_;
    const registration::RemovalRecord& recorded_;
    const RemovalRequest& request_;
    RemovalProgress& progress_;
    const std::string logPath_;
    std::vector<std::string> created_;  // deepest first
    RemovalReport report_;
    std::set<std::string> handledFolders_;
};

}  // namespace

RemovalReport RemoveInstallation(platform::Machine& machine, const Places& places, const InstallRecord& log,
                                 const registration::RemovalRecord& recorded, const RemovalRequest& request,
                                 RemovalProgress& progress) {
    return Remover(machine, places, log, recorded, request, progress).Run();
}

}  // namespace kl::uninstall
