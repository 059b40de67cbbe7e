#include "install/Shortcuts.h"

#include <string>
#include <vector>

#include "lang/Format.h"

namespace kl::install {

namespace {

std::string Join(std::string_view folder, std::string_view name) {
    return std::string(folder) + "\\" + std::string(name);
}

std::string LinkPath(std::string_view folder, std::string_view name) { return Join(folder, name) + ".lnk"; }

// The name of the product's main program: the product and its version, or
// the product alone when the version is empty.
std::string MainName(const InstallContext& context) {
    const config::SetupConfig& config = context.config;
    return config.VersionNumber.empty() ? config.ProductName : config.ProductName + " " + config.VersionNumber;
}

std::string MainProgram(const InstallContext& context) { return Join(context.env.InstallDir, "koralink.exe"); }

// One shortcut of the program group: its name and the file it opens in the
// destination folder. The main program's shortcut is logged before the rest.
struct GroupShortcut {
    std::string name;
    std::string targetFile;
    bool main = false;
};

// The script editor belongs to voice editions that are not client-server,
// and to the server of the client-server edition.
bool HasScriptEditor(const InstallContext& context) {
    if (context.env.clientServer) return context.choices.server;
    return context.config.VoiceVersion;
}

// The fixed group shortcuts that apply, in the order they are created.
std::vector<GroupShortcut> FixedGroupShortcuts(const InstallContext& context) {
    const lang::Language& language = context.language;
    const std::string& product = context.config.ProductName;
    std::vector<GroupShortcut> rows;
    rows.push_back({language.GetLangStr("Напишите нам", "cMailToAs", lang::SETUP), "mailto.url"});
    rows.push_back({lang::FormatText(language.GetLangStr("Удаление %s", "cDeleteKoralink", lang::SETUP), {product}),
                    "kluninst.exe"});
    rows.push_back({language.GetLangStr("Официальный сайт поддержки", "cHomePage", lang::COMMON), "koralink.url"});
    rows.push_back({language.GetLangStr("Журнал", "cApplication1", lang::COMMON), "logbook.exe"});
    rows.push_back({language.GetLangStr("Телефонный справочник", "cApplication2", lang::COMMON), "phbook.exe"});
    if (HasScriptEditor(context))
        rows.push_back({language.GetLangStr("Редактор сценариев", "cApplication5", lang::COMMON), "scripted.exe"});
    rows.push_back({language.GetLangStr("Менеджер сообщений", "cApplication3", lang::COMMON), "klmanager.exe"});
    rows.push_back({language.GetLangStr("Расписание", "cApplication4", lang::COMMON), "klsched.exe"});
    if (!context.config.Tutorial.empty())
        rows.push_back({language.GetLangStr("Учебник", "cTutorial", lang::KORALINK), "tutorial.url"});
    rows.push_back({MainName(context), "koralink.exe", true});
    rows.push_back({lang::FormatText(language.GetLangStr("Справка %s", "cHelpLnk", lang::COMMON), {product}),
                    context.HelpFileName});
    return rows;
}

// A language other than the built-in one may name its own help file. An
// empty name keeps the one there is, so the help shortcut never aims at the
// destination folder itself.
void SettleHelpFileName(InstallContext& context) {
    if (context.choices.language == "Russian") return;
    const lang::LangIni* file = context.language.File();
    if (!file) return;
    const std::string help = file->ReadString(lang::SectionName(lang::COMMON), "KoralinkHelp", "");
    if (!help.empty()) context.HelpFileName = help;
}

std::string ActiveScript(const InstallContext& context) {
    return Join(context.config.SourceDir, context.config.ScriptIniName);
}

// A shortcut to the main program outside the group, logged at once.
void MainProgramShortcut(InstallContext& context, std::string_view folder, std::string_view name,
                         std::string_view arguments) {
    const std::string link = LinkPath(folder, name);
    CreateShortcut(context, MainProgram(context), arguments, link);
    context.log->File(link);
}

}  // namespace

void CreateShortcut(InstallContext& context, std::string_view target, std::string_view arguments,
                    std::string_view linkPath) {
    platform::ShortcutTarget link;
    link.linkPath = linkPath;
    link.target = target;
    link.arguments = arguments;
    link.workingDir = context.env.InstallDir;
    context.machine.shell.CreateShortcut(link);
}

void FormGroupDir(InstallContext& context) {
    std::string groupDir = Join(context.env.ProgramsDir, context.choices.groupName);
    if (groupDir.ends_with('\\')) groupDir.pop_back();
    context.GroupDir = std::move(groupDir);
}

void CreateProgramGroup(InstallContext& context) {
    if (!context.choices.addLinkToStart) return;
    SettleHelpFileName(context);
    context.machine.files.CreateDirectoryTree(Join(context.env.ProgramsDir, context.choices.groupName));

    const std::vector<GroupShortcut> shortcuts = FixedGroupShortcuts(context);
    for (const GroupShortcut& shortcut : shortcuts)
        CreateShortcut(context, Join(context.env.InstallDir, shortcut.targetFile), "",
                       LinkPath(context.GroupDir, shortcut.name));

    context.log->Folder(context.GroupDir);
    for (const GroupShortcut& shortcut : shortcuts)
        if (shortcut.main) context.log->File(LinkPath(context.GroupDir, shortcut.name));
    for (const GroupShortcut& shortcut : shortcuts)
        if (!shortcut.main) context.log->File(LinkPath(context.GroupDir, shortcut.name));

    CreateCommonShortcuts(context, context.GroupDir);
}

void CreateCommonShortcuts(InstallContext& context, std::string_view groupDir) {
    const std::vector<platform::ProfileEntry> entries =
        context.machine.profiles.ReadSection(ActiveScript(context), "common shortcut list");
    if (entries.empty()) return;
    context.machine.files.CreateDirectoryTree(groupDir);
    for (const platform::ProfileEntry& entry : entries) {
        const auto space = entry.key.find(' ');
        const std::string program = entry.key.substr(0, space);
        const std::string arguments = space == std::string::npos ? std::string() : entry.key.substr(space + 1);
        const std::string link = LinkPath(groupDir, entry.value);
        CreateShortcut(context, Join(context.env.InstallDir, program), arguments, link);
        context.log->File(link);
    }
}

void CreateSendToShortcut(InstallContext& context) {
    MainProgramShortcut(context, context.env.SendToDir, context.config.ProductName, "%1");
}

void CreateDesktopShortcut(InstallContext& context) {
    if (context.choices.addLinkToDeskTop) MainProgramShortcut(context, context.env.DesktopDir, MainName(context), "");
}

void CreateQuickLaunchShortcut(InstallContext& context) {
    if (context.choices.addLinkToQuickLaunch)
        MainProgramShortcut(context, context.env.QuickLaunchDir, MainName(context), "");
}

}  // namespace kl::install
