/*
 * Builds every text the uninstaller shows. Each text has a built-in Russian wording and a key, and
 * Text asks language_ for it under the UNINSTALL section. Product fills the two %s of a text with
 * the record's product name and version number, while the messages about folders and the install
 * source fill one %s with a path. Closing assembles the final message from a RemovalReport, naming
 * only a limited number of items of each kind.
 */
#include "uninstall/UninstallTexts.h"

#include "lang/Format.h"
#include "lang/MessageDialog.h"

namespace kl::uninstall {
namespace {

// At most this many items of each kind are named in the closing message;
// the /LOG file names them all.
constexpr std::size_t kListedItems = 8;

}  // namespace

// Every text passes through here, so a key always travels with its built-in wording.
std::string UninstallTexts::Text(const char* builtIn, const char* key) const {
    return language_.GetLangStr(builtIn, key, lang::UNINSTALL);
}

// The product name and version number go to FormatText in that order, so the first %s gets the
// name and the second the version, as in "Удаление %s %s".
std::string UninstallTexts::Product(const char* builtIn, const char* key, const InstallRecord& record) const {
    return lang::FormatText(Text(builtIn, key), {record.ProductName(), record.VersionNumber()});
}

// Caption indices 0 to 3 stand for Warning, Confirmation, Error and Information. An empty caption
// is returned only for a value outside the enum.
std::string UninstallTexts::Title(platform::DialogType type) const {
    switch (type) {
        case platform::DialogType::Warning:
            return lang::GetDialogCaption(language_, 0);
        case platform::DialogType::Confirmation:
            return lang::GetDialogCaption(language_, 1);
        case platform::DialogType::Error:
            return lang::GetDialogCaption(language_, 2);
        case platform::DialogType::Information:
            return lang::GetDialogCaption(language_, 3);
    }
    return {};
}

std::string UninstallTexts::RemoveOrRepair(const InstallRecord& record) const {
    return Product("Удалить %s %s с компьютера или восстановить его установку?", "cRemoveOrRepair", record);
}

// The repair button answers kRepairAnswer rather than a platform result, so the caller can tell it
// apart from mrYes and mrCancel. The cancel caption comes from the shared button captions.
std::vector<platform::DialogButton> UninstallTexts::RemoveOrRepairButtons() const {
    return {{Text("&Удалить", "cRemoveButton"), platform::mrYes},
            {Text("&Восстановить", "cRepairButton"), kRepairAnswer},
            {lang::GetButtonCaption(language_, 3), platform::mrCancel}};
}

std::string UninstallTexts::FullRemoval() const {
    return Text(
        "Удалить также ваши данные: настройки, журналы, телефонные справочники и служебные файлы? "
        "Если их оставить, они пригодятся при следующей установке.",
        "cFullRemoval");
}

// mrNo keeps the user's data and mrYes asks for full removal. The keep-data button is listed
// first.
std::vector<platform::DialogButton> UninstallTexts::FullRemovalButtons() const {
    return {{Text("&Оставить данные", "cKeepDataButton"), platform::mrNo},
            {Text("Удалить &всё", "cRemoveAllButton"), platform::mrYes}};
}

std::string UninstallTexts::ProgramsRunning(const InstallRecord& record) const {
    return Product("Запущено одно из приложений %s %s. Чтобы продолжить удаление, его нужно закрыть. Закрыть?",
                   "cAppRunning", record);
}

std::string UninstallTexts::ProgramStillRunning(const InstallRecord& record) const {
    return Product(
        "Одно из приложений %s %s не закрылось. Удаление отменено: закройте приложение и запустите "
        "удаление ещё раз.",
        "cAppNotClosed", record);
}

// The install folder fills the single %s. NotRecorded and NoMedium fill their one %s the same way,
// with the folder or the source path.
std::string UninstallTexts::NothingToRemove(std::string_view installDir) const {
    return lang::FormatText(Text("В папке %s нет файла install.log: удалять нечего.", "cNothingToRemove"),
                            {installDir});
}

std::string UninstallTexts::NotRecorded(std::string_view installDir) const {
    return lang::FormatText(Text("Папка %s не записана в Windows как папка установленной программы: программа "
                                 "удаления здесь ничего не удалит.",
                                 "cNotRecorded"),
                            {installDir});
}

std::string UninstallTexts::NoMedium(std::string_view source) const {
    return lang::FormatText(Text("Для восстановления нужна программа установки, но она не найдена: нет папки "
                                 "\"%s\" или файла setup.exe в ней. Вставьте установочный диск и запустите "
                                 "восстановление ещё раз.",
                                 "cNoMedium"),
                            {source});
}

std::string UninstallTexts::NoSourceRecorded(const InstallRecord& record) const {
    return Product(
        "Неизвестно, откуда был установлен %s %s, поэтому восстановить его отсюда нельзя. Запустите "
        "программу установки с установочного диска.",
        "cNoSource", record);
}

std::string UninstallTexts::BadCommandLine() const {
    return Text(
        "Неверная командная строка. Допустимы ключи /S (удалить без вопросов) и /LOG=файл (записать "
        "отчёт об удалении).",
        "cBadCommandLine");
}

std::string UninstallTexts::ProgressCaption(const InstallRecord& record) const {
    return Product("Удаление %s %s", "cUninstalling", record);
}

// The "..." is appended after the lookup, so a translated status text gets it too and should not
// carry its own.
std::string UninstallTexts::Status(Phase phase) const {
    switch (phase) {
        case Phase::ServiceAndPrinter:
            return Text("Удаление службы драйвера и виртуального принтера", "cRemoveService") + "...";
        case Phase::Files:
            return Text("Удаление файлов", "cRemoveFiles") + "...";
        case Phase::Folders:
            return Text("Удаление папок", "cRemoveFolders") + "...";
        case Phase::Registrations:
            return Text("Удаление записей реестра", "cRemoveRegistry") + "...";
        case Phase::Finishing:
            return Text("Завершение", "cFinishing") + "...";
    }
    return {};
}

// The headline depends only on whether any item failed. Removed items are never listed; the others
// follow in this order: kept, failed, the restart advice with its items, then skipped.
std::string UninstallTexts::Closing(const InstallRecord& record, const RemovalReport& report) const {
    std::string message =
        report.Any(Outcome::Failed)
            ? Product("%s %s удалён, но некоторые элементы удалить не удалось.", "cRemovedPartly", record)
            : Product("%s %s удалён с компьютера.", "cRemoved", record);
    // The damaged-log note comes straight after the headline, before any list.
    if (record.damaged)
        message += "\n\n" + Text("Файл install.log повреждён или обрезан: удалено то, что удалось в нём прочесть.",
                                 "cDamagedLog");
    // Adds nothing for an outcome without items. Otherwise it adds a heading and at most
    // kListedItems paths; 11 failed items give 8 paths and then "...и ещё 3".
    auto list = [&](Outcome outcome, const char* builtIn, const char* key) {
        const std::vector<const ReportItem*> items = report.Of(outcome);
        if (items.empty()) return;
        message += "\n\n" + Text(builtIn, key);
        for (std::size_t i = 0; i < items.size() && i < kListedItems; ++i) message += "\n" + items[i]->what;
        if (items.size() > kListedItems)
            message += "\n" + lang::FormatText(Text("...и ещё %s", "cMoreItems"),
                                               {std::to_string(items.size() - kListedItems)});
    };
    list(Outcome::Kept, "Оставлено на месте (ваши данные и то, чем пользуются другие программы):", "cKeptItems");
    list(Outcome::Failed, "Не удалось удалить:", "cFailedItems");
    // The restart advice is added once, before the list of at-restart items, and only when such
    // items exist.
    if (report.Any(Outcome::AtRestart))
        message += "\n\n" + Text(
                                "Файлы, занятые другими программами, будут удалены при следующем запуске Windows. "
                                "Чтобы завершить удаление, перезагрузите компьютер.",
                                "cRemovedAtRestart");
    list(Outcome::AtRestart, "Будет удалено при следующем запуске Windows:", "cAtRestartItems");
    list(Outcome::Skipped, "Не тронуто (строки install.log, указывающие за пределы установки):", "cSkippedItems");
    return message;
}

}  // namespace kl::uninstall
