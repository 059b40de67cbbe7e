/*
 * Builds the product's shell shortcuts from the configuration, the user's choices, the language
 * strings and the active install script. Every shortcut goes through CreateShortcut, which sets
 * the destination folder as the working folder. Each link path is the folder, the name and ".lnk".
 * CreateProgramGroup writes all the fixed group shortcuts first and logs them only afterwards, the
 * group folder before its files, then passes the same folder to CreateCommonShortcuts. The SendTo,
 * desktop and Quick Launch shortcuts all aim at the main program in InstallDir.
 */
#include "install/Shortcuts.h"

#include <string>
#include <vector>

#include "base/Product.h"
#include "lang/Format.h"
#include "text/Path.h"

namespace kl::install {

namespace {

// Group G and name "Journal" give G\Journal.lnk.
std::string LinkPath(std::string_view folder, std::string_view name) { return text::JoinPath(folder, name) + ".lnk"; }

// The name of the product's main program: the product and its version, or
// the product alone when the version is empty.
std::string MainName(const InstallContext& context) {
    const config::SetupConfig& config = context.config;
    // "Koralink" and "5.0" give "Koralink 5.0". An empty version adds no trailing space.
    return config.VersionNumber.empty() ? config.ProductName : config.ProductName + " " + config.VersionNumber;
}

std::string MainProgram(const InstallContext& context) {
    return text::JoinPath(context.env.InstallDir, product::kMainProgram);
}

// One shortcut of the program group: its name and the file it opens in the
// destination folder. The main program's shortcut is logged before the rest.
struct GroupShortcut {
    std::string name;
    std::string targetFile;
    // Marks the main program's row, which CreateProgramGroup logs ahead of the others.
    bool main = false;
};

// The script editor belongs to voice editions that are not client-server,
// and to the server of the client-server edition.
bool HasScriptEditor(const InstallContext& context) {
    // In the client-server edition only the server choice counts, whatever VoiceVersion holds.
    if (context.env.clientServer) return context.choices.server;
    return context.config.VoiceVersion;
}

// The fixed group shortcuts that apply, in the order they are created.
std::vector<GroupShortcut> FixedGroupShortcuts(const InstallContext& context, const std::string& helpFileName) {
    const lang::Language& language = context.language;
    const std::string& product = context.config.ProductName;
    std::vector<GroupShortcut> rows;
    // Each GetLangStr call has its built-in text as the fallback for its key in the named section.
    // The second member is the file the shortcut opens in InstallDir.
    rows.push_back({language.GetLangStr("Напишите нам", "cMailToAs", lang::SETUP), "mailto.url"});
    rows.push_back({lang::FormatText(language.GetLangStr("Удаление %s", "cDeleteKoralink", lang::SETUP), {product}),
                    product::kUninstaller});
    rows.push_back({language.GetLangStr("Официальный сайт поддержки", "cHomePage", lang::COMMON), "koralink.url"});
    rows.push_back({language.GetLangStr("Журнал", "cApplication1", lang::COMMON), "logbook.exe"});
    rows.push_back({language.GetLangStr("Телефонный справочник", "cApplication2", lang::COMMON), "phbook.exe"});
    // The editor's row, when present, falls between the phone book and the message manager.
    if (HasScriptEditor(context))
        rows.push_back({language.GetLangStr("Редактор сценариев", "cApplication5", lang::COMMON), "scripted.exe"});
    rows.push_back({language.GetLangStr("Менеджер сообщений", "cApplication3", lang::COMMON), "klmanager.exe"});
    rows.push_back({language.GetLangStr("Расписание", "cApplication4", lang::COMMON), "klsched.exe"});
    // The tutorial row appears only when the configuration names a tutorial.
    if (!context.config.Tutorial.empty())
        rows.push_back({language.GetLangStr("Учебник", "cTutorial", lang::KORALINK), "tutorial.url"});
    // Created late in the list but logged first, through its main flag.
    rows.push_back({MainName(context), product::kMainProgram, true});
    rows.push_back(
        {lang::FormatText(language.GetLangStr("Справка %s", "cHelpLnk", lang::COMMON), {product}), helpFileName});
    return rows;
}

std::string ActiveScript(const InstallContext& context) {
    // The script is read from the source medium, as SourceDir joined with a name such as
    // "setup.ini".
    return text::JoinPath(context.config.SourceDir, context.config.ScriptIniName);
}

// A shortcut to the main program outside the group, logged at once.
void MainProgramShortcut(const InstallContext& context, std::string_view folder, std::string_view name,
                         std::string_view arguments, InstallLog& log) {
    const std::string link = LinkPath(folder, name);
    CreateShortcut(context, MainProgram(context), arguments, link);
    // Logged after the call whatever CreateShortcut achieved.
    log.File(link);
}

}  // namespace

void CreateShortcut(const InstallContext& context, std::string_view target, std::string_view arguments,
                    std::string_view linkPath) {
    platform::ShortcutTarget link;
    link.linkPath = linkPath;
    link.target = target;
    link.arguments = arguments;
    // Every shortcut starts in InstallDir, the common shortcuts too.
    link.workingDir = context.env.InstallDir;
    context.machine.shell.CreateShortcut(link);
}

std::string GroupDir(const config::Environment& env, const InstallChoices& choices) {
    std::string groupDir = text::JoinPath(env.ProgramsDir, choices.groupName);
    // At most one trailing backslash is dropped. The result is both the folder's log line and the
    // base of every group link.
    if (groupDir.ends_with('\\')) groupDir.pop_back();
    return groupDir;
}

// An empty name keeps the product's own, so the help shortcut never aims at
// the destination folder itself.
std::string HelpFileName(const lang::Language& language, const InstallChoices& choices) {
    const lang::LangIni* file = language.File();
    // The built-in language, or no loaded language file, keeps kHelpFile without reading anything.
    if (choices.language == product::kBuiltInLanguage || !file) return product::kHelpFile;
    // An absent key reads as the empty default and so also keeps kHelpFile.
    const std::string help = file->ReadString(lang::SectionName(lang::COMMON), "KoralinkHelp", "");
    return help.empty() ? std::string(product::kHelpFile) : help;
}

void CreateProgramGroup(const InstallContext& context, const std::string& groupDir, const std::string& helpFileName,
                        InstallLog& log) {
    // Missing parents of the group folder are created too.
    context.machine.files.CreateDirectoryTree(text::JoinPath(context.env.ProgramsDir, context.choices.groupName));

    const std::vector<GroupShortcut> shortcuts = FixedGroupShortcuts(context, helpFileName);
    // All fixed shortcuts are written before any is logged.
    for (const GroupShortcut& shortcut : shortcuts)
        CreateShortcut(context, text::JoinPath(context.env.InstallDir, shortcut.targetFile), "",
                       LinkPath(groupDir, shortcut.name));

    // Log order: the group folder, the main program's link, then the rest in list order.
    log.Folder(groupDir);
    for (const GroupShortcut& shortcut : shortcuts)
        if (shortcut.main) log.File(LinkPath(groupDir, shortcut.name));
    for (const GroupShortcut& shortcut : shortcuts)
        if (!shortcut.main) log.File(LinkPath(groupDir, shortcut.name));

    // The common shortcuts share the group folder and are logged after the fixed ones.
    CreateCommonShortcuts(context, groupDir, log);
}

void CreateCommonShortcuts(const InstallContext& context, std::string_view groupDir, InstallLog& log) {
    const std::vector<platform::ProfileEntry> entries =
        context.machine.profiles.ReadSection(ActiveScript(context), "common shortcut list");
    // An empty or missing section creates no folder and no log line.
    if (entries.empty()) return;
    context.machine.files.CreateDirectoryTree(groupDir);
    for (const platform::ProfileEntry& entry : entries) {
        // The key holds the program and its arguments, split at the first space; the value is the
        // link name. "phbook.exe /a b" runs phbook.exe with "/a b". A key with no space has no
        // arguments.
        const auto space = entry.key.find(' ');
        const std::string program = entry.key.substr(0, space);
        const std::string arguments = space == std::string::npos ? std::string() : entry.key.substr(space + 1);
        const std::string link = LinkPath(groupDir, entry.value);
        CreateShortcut(context, text::JoinPath(context.env.InstallDir, program), arguments, link);
        log.File(link);
    }
}

void CreateSendToShortcut(const InstallContext& context, InstallLog& log) {
    // SendTo uses the product name alone and passes "%1" as the argument.
    MainProgramShortcut(context, context.env.SendToDir, context.config.ProductName, "%1", log);
}

void CreateDesktopShortcut(const InstallContext& context, InstallLog& log) {
    // Desktop and Quick Launch both use MainName's versioned name and no arguments.
    MainProgramShortcut(context, context.env.DesktopDir, MainName(context), "", log);
}

void CreateQuickLaunchShortcut(const InstallContext& context, InstallLog& log) {
    MainProgramShortcut(context, context.env.QuickLaunchDir, MainName(context), "", log);
}

}  // namespace kl::install
