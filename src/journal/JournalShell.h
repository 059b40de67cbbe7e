// The shell, with the shortcuts it writes recorded in the journal: a file
// already at a shortcut's place is kept first. Everything else goes straight
// through.
#pragma once

#include "journal/Journal.h"

namespace kl::journal {

class JournalShell : public platform::Shell {
public:
    JournalShell(platform::Shell& inner, Journal& journal) : inner_(inner), journal_(journal) {}

    bool CreateShortcut(const platform::ShortcutTarget& link) override;

    std::optional<std::string> FolderFromShFolder(int csidl) override { return inner_.FolderFromShFolder(csidl); }
    std::string FolderFromItemList(int csidl) override { return inner_.FolderFromItemList(csidl); }
    std::optional<platform::ShortcutTarget> ReadShortcut(std::string_view linkPath) override {
        return inner_.ReadShortcut(linkPath);
    }
    bool Open(std::string_view file, std::string_view parameters, std::string_view directory) override {
        return inner_.Open(file, parameters, directory);
    }

private:
    platform::Shell& inner_;
    Journal& journal_;
};

}  // namespace kl::journal
