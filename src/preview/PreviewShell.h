// The shell, changing nothing: a shortcut is named in the plan and its file
// kept among the preview's files, where it reads back; nothing is started.
// The special folders are the machine's.
#pragma once

#include <map>
#include <string>

#include "preview/Plan.h"
#include "preview/PreviewFileSystem.h"

namespace kl::preview {

class PreviewShell : public platform::Shell {
public:
    PreviewShell(platform::Shell& inner, PreviewFileSystem& files, Plan& plan)
        : inner_(inner), files_(files), plan_(plan) {}

    // Reads.
    std::optional<std::string> FolderFromShFolder(int csidl) override { return inner_.FolderFromShFolder(csidl); }
    std::string FolderFromItemList(int csidl) override { return inner_.FolderFromItemList(csidl); }
    std::optional<platform::ShortcutTarget> ReadShortcut(std::string_view linkPath) override;

    // Changes.
    // False, as the shell's own, when the shortcut's folder is missing.
    bool CreateShortcut(const platform::ShortcutTarget& link) override;
    // Named in the plan as started.
    bool Open(std::string_view file, std::string_view parameters, std::string_view directory) override;

private:
    platform::Shell& inner_;
    PreviewFileSystem& files_;
    Plan& plan_;
    std::map<std::string, platform::ShortcutTarget> shortcuts_;  // by lower-case path
};

}  // namespace kl::preview
