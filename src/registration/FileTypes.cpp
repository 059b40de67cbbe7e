#include "registration/FileTypes.h"

#include <string>
#include <string_view>

#include "text/Path.h"

namespace kl::registration {

namespace {

using platform::RegRoot;

bool Registered(const FileTypeRules& rules, const FileKindFacts& kind) {
    return rules.choices.fileKinds.Has(kind.kind) &&
           Registers({rules.voiceVersion, rules.clientServer, rules.choices.server}, kind.offer);
}

// The program's short (8.3) path, or its full path where the system has no
// short form.
std::string ProgramPath(platform::FileSystem& files, const std::string& installDir, const FileKindFacts& kind) {
    return files.ShortPath(text::JoinPath(installDir, kind.program));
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
    for (const FileKind kind : kRegistryOrder) {
        const FileKindFacts& facts = FactsOf(kind);
        if (!Registered(rules, facts)) continue;
        const std::string progId(facts.progId);
        registry.WriteString(RegRoot::ClassesRoot, facts.extension, "", facts.progId);
        registry.WriteString(RegRoot::ClassesRoot, progId, "", facts.description);
        registry.WriteString(RegRoot::ClassesRoot, progId + "\\shell\\open\\command", "",
                             OpenCommand(ProgramPath(machine.files, installDir, facts), facts.takesFile));
    }
    for (const FileKind kind : kRegistryOrder) {
        const FileKindFacts& facts = FactsOf(kind);
        if (!Registered(rules, facts)) continue;
        registry.WriteString(RegRoot::LocalMachine, kExtensionListKey, facts.extension,
                             ProgramPath(machine.files, installDir, facts) + " ^" + std::string(facts.extension));
    }
}

}  // namespace kl::registration
