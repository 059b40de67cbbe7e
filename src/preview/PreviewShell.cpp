/*
 * Keeps the shortcuts the preview creates by normalized, lower-cased path, and reads them back
 * before the machine's own. Opening a file is only named in the plan.
 */
#include "preview/PreviewShell.h"

#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::preview {
namespace {

// The normalized path is lower-cased, so link paths that differ only in letter case share one
// entry in shortcuts_.
std::string Id(std::string_view path) { return text::ToLower(text::NormalPath(path)); }

}  // namespace

std::optional<platform::ShortcutTarget> PreviewShell::ReadShortcut(std::string_view linkPath) {
    // The preview's files decide whether the link exists, before any kept or machine shortcut is
    // looked at.
    if (!files_.FileExists(linkPath)) return std::nullopt;
    if (const auto kept = shortcuts_.find(Id(linkPath)); kept != shortcuts_.end()) return kept->second;
    return inner_.ReadShortcut(linkPath);
}

bool PreviewShell::CreateShortcut(const platform::ShortcutTarget& link) {
    // When AddWritten fails, nothing is kept or planned, and the caller sees false.
    if (!files_.AddWritten(link.linkPath)) return false;
    shortcuts_[Id(link.linkPath)] = link;
    plan_.Shortcut(link);
    return true;
}

bool PreviewShell::Open(std::string_view file, std::string_view parameters, std::string_view) {
    plan_.Open(file, parameters);
    return true;
}

}  // namespace kl::preview
