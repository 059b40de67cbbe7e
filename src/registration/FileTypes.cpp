#include "registration/FileTypes.h"

#include <array>
#include <string>
#include <string_view>

#include "text/Path.h"

namespace kl::registration {

namespace {

using platform::RegRoot;

constexpr std::string_view kExtensionList = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Extensions";

// One kind of document file.
struct FileType {
    bool install::InstallChoices::*chosen;  // the user's tick
    std::string_view extension;             // with its dot
    std::string_view progId;
    std::string_view description;
    std::string_view program;  // in the destination folder
    bool takesFile;            // the open command passes the file
};

// The kinds in the order they are registered. The fax description holds a
// Cyrillic "с" after "Fa", as the product has always written it.
constexpr std::array<FileType, 7> kFileTypes{{
    {&install::InstallChoices::mix, ".mix", "Koralink.MixFile", "Koralink Mixed Message File", "klmanager.exe", true},
    {&install::InstallChoices::bkl, ".bkl", "Koralink.PhoneBookFile", "Koralink Phone Book File", "phbook.exe", true},
    {&install::InstallChoices::kla, ".kla", "Koralink.ScriptFile", "Koralink Remote Control Script File",
     "scripted.exe", true},
    {&install::InstallChoices::klg, ".klg", "Koralink.LogBookFile", "Koralink Log Book File", "logbook.exe", true},
    {&install::InstallChoices::kls, ".kls", "Koralink.SchedFile", "Koralink Delivery Schedule File", "klsched.exe",
     false},
    {&install::InstallChoices::klx, ".klx", "Koralink.ImageFile", "Koralink Fa\xD1\x81simile Message File",
     "klmanager.exe", true},
    {&install::InstallChoices::klc, ".klc", "Koralink.CoverPageFile", "Koralink Cover Page File", "klmanager.exe",
     true},
}};

// Voice messages belong to the voice edition; remote-control scripts to the
// voice edition outside client-server, and to the client-server server.
bool Registered(const FileTypeRules& rules, const FileType& type) {
    if (!(rules.choices.*type.chosen)) return false;
    if (type.extension == ".mix") return rules.voiceVersion;
    if (type.extension == ".kla") return rules.clientServer ? rules.choices.server : rules.voiceVersion;
    return true;
}

// The program's short (8.3) path, or its full path where the system has no
// short form.
std::string ProgramPath(platform::FileSystem& files, const std::string& installDir, const FileType& type) {
    return files.ShortPath(text::JoinPath(installDir, type.program));
}

// The program path and the file, each quoted, so that the command holds
// together also when a path contains blanks.
std::string OpenCommand(std::string_view program, bool takesFile) {
    std::string command = "\"" + std::string(program) + "\"";
    if (takesFile) command += " \"%1\"";
    return command;
}

}  // namespace

void RegisterFileTypes(platform::Machine& machine, const std::string& installDir, const FileTypeRules& rules) {
    platform::Registry& registry = machine.registry;
    for (const FileType& type : kFileTypes) {
        if (!Registered(rules, type)) continue;
        const std::string progId(type.progId);
        registry.WriteString(RegRoot::ClassesRoot, type.extension, "", type.progId);
        registry.WriteString(RegRoot::ClassesRoot, progId, "", type.description);
        registry.WriteString(RegRoot::ClassesRoot, progId + "\\shell\\open\\command", "",
                             OpenCommand(ProgramPath(machine.files, installDir, type), type.takesFile));
    }
    for (const FileType& type : kFileTypes) {
        if (!Registered(rules, type)) continue;
        registry.WriteString(RegRoot::LocalMachine, kExtensionList, type.extension,
                             ProgramPath(machine.files, installDir, type) + " ^" + std::string(type.extension));
    }
}

}  // namespace kl::registration
