#include "wizard/FolderVerdict.h"

#include <array>

#include "base/Product.h"
#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::wizard {
namespace {

// A folder as typed and in its short form.
using Forms = std::array<std::string, 2>;

// The short form of a normal path whose last parts need not exist yet: that
// of the deepest folder that does, the rest as it stands.
std::string ShortForm(platform::FileSystem& files, const std::string& path) {
    std::string existing = path;
    while (!existing.empty() && !files.AttributesOf(existing)) existing = text::ParentPath(existing);
    if (existing.empty()) return path;
    return text::NormalPath(files.ShortPath(existing) + "\\" + path.substr(existing.size()));
}

Forms FormsOf(platform::FileSystem& files, const std::string& path) { return {path, ShortForm(files, path)}; }

// True when one form of `path` and one of `folder` stand in `relation`.
template <typename Relation>
bool AnyForms(const Forms& path, const Forms& folder, Relation relation) {
    for (const std::string& p : path)
        for (const std::string& f : folder)
            if (relation(p, f)) return true;
    return false;
}

bool IsDriveRoot(std::string_view path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

// An earlier installation of the product leaves its main program and its
// install.log in the folder, and its removal may leave the settings.
bool HoldsOtherFiles(platform::FileSystem& files, const std::string& folder) {
    for (const char* name : {product::kMainProgram, product::kInstallLog, product::kSettingsFile})
        if (files.FileExists(text::JoinPath(folder, name))) return false;
    for (const platform::FoundEntry& entry : files.Find(text::JoinPath(folder, "*")))
        if (entry.name != "." && entry.name != "..") return true;
    return false;
}

}  // namespace

FolderVerdict JudgeFolder(platform::FileSystem& files, const config::WindowsFolders& windows, std::string_view folder) {
    FolderVerdict verdict{FolderVerdict::Free, text::NormalPath(folder), {}};
    const auto refuse = [&](FolderVerdict::Kind kind, const std::string& by) {
        verdict.kind = kind;
        verdict.windowsFolder = by;
        return verdict;
    };
    if (verdict.folder.empty()) return verdict;
    if (IsDriveRoot(verdict.folder)) return refuse(FolderVerdict::DriveRoot, verdict.folder);
    const Forms chosen = FormsOf(files, verdict.folder);
    for (const std::string& windowsFolder : windows.windows)
        if (AnyForms(chosen, FormsOf(files, windowsFolder), text::IsSameOrBelow))
            return refuse(FolderVerdict::InWindows, windowsFolder);
    for (const std::string& shared : windows.shared)
        if (AnyForms(chosen, FormsOf(files, shared), text::TextEqual)) return refuse(FolderVerdict::Shared, shared);
    for (const auto* list : {&windows.windows, &windows.shared})
        for (const std::string& held : *list)
            if (AnyForms(FormsOf(files, held), chosen, text::IsBelow)) return refuse(FolderVerdict::HoldsShared, held);
    if (HoldsOtherFiles(files, verdict.folder)) verdict.kind = FolderVerdict::HoldsFiles;
    return verdict;
}

}  // namespace kl::wizard
