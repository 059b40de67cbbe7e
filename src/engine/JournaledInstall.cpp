/*
 * Runs the install sequence on the journaled machine and settles the journal by how the sequence
 * ended. A StatusMemory wraps the caller's screens, so the last status or file name shown names
 * the failing step. On success the removal record is written through the journaled machine and the
 * journal is committed. A std::exception returns an InstallFailure and leaves the journal as it
 * is. An EndProgram undoes the journal, shows its message along with anything unrestored, and
 * rethrows a bare EndProgram; anything else is undone and rethrown.
 */
#include "engine/JournaledInstall.h"

#include <exception>

#include "base/EndProgram.h"
#include "base/Product.h"
#include "engine/InstallSequence.h"
#include "install/Shortcuts.h"
#include "lang/MessageDialog.h"
#include "registration/RemovalRecord.h"
#include "registration/UninstallEntry.h"

namespace kl::engine {
namespace {

// The sequence's screens, remembering the last status text shown: the step
// a failure belongs to.
class StatusMemory : public install::InstallScreens {
public:
    explicit StatusMemory(install::InstallScreens& screens) : screens_(screens) {}
    // LastStatus stays empty until a status or file name has been shown.
    const std::string& LastStatus() const { return status_; }

    void ShowStatus(const std::string& text) override {
        // The text is stored before it is forwarded, so a throw from the real screens still leaves
        // it as the step.
        status_ = text;
        screens_.ShowStatus(text);
    }
    void HideWizard() override { screens_.HideWizard(); }
    void ShowProgress(const std::string& caption) override { screens_.ShowProgress(caption); }
    void ShowCopyFace(const std::string& label) override { screens_.ShowCopyFace(label); }
    void ShowStepFace() override { screens_.ShowStepFace(); }
    void RepaintProgress() override { screens_.RepaintProgress(); }
    // The file being copied is the step a failure belongs to.
    void ShowCopying(const std::string& text) override {
        status_ = text;
        screens_.ShowCopying(text);
    }
    void SetProgressMaximum(std::int32_t maximum) override { screens_.SetProgressMaximum(maximum); }
    void ShowFileProgress(std::uint64_t copied) override { screens_.ShowFileProgress(copied); }
    void AdvanceProgress(std::uint64_t bytes) override { screens_.AdvanceProgress(bytes); }
    void ShowFinishPage(bool offerProgramGroup) override { screens_.ShowFinishPage(offerProgramGroup); }
    void HideProgress() override { screens_.HideProgress(); }
    void ShowWizard() override { screens_.ShowWizard(); }
    void UpdateBackdrop() override { screens_.UpdateBackdrop(); }
    void Note(const std::string& text) override { screens_.Note(text); }

private:
    install::InstallScreens& screens_;
    std::string status_;
};

// The message of a step that ended the program, once the installation was
// undone: what the step said, then that the computer is as it was, or what
// could not be put back.
void TellEndAfterUndo(const install::InstallContext& context, const EndProgram& end, const std::string& irreversible,
                      const std::vector<journal::Unrestored>& unrestored) {
    const lang::Language& language = context.language;
    // For example, message "X" with nothing unrestored and no notes gives "X", a blank line, then
    // the cUndone text. The notes are appended directly, since each one brings its own leading
    // space.
    std::string text = end.message + "\n\n";
    if (unrestored.empty()) {
        text += language.GetLangStr("Установка отменена, компьютер возвращён в состояние до установки.", "cUndone",
                                    lang::SETUP);
    } else {
        text += language.GetLangStr("Не удалось вернуть в прежнее состояние:", "cUndoFailed", lang::SETUP);
        for (const journal::Unrestored& item : unrestored) text += "\n" + item.subject;
    }
    text += irreversible;
    platform::Dialogs& dialogs = context.machine.dialogs;
    // Box::Stock picks the stock dialog; any other box goes through the language's message dialog.
    if (end.box == EndProgram::Box::Stock)
        lang::ShowStockDialog(dialogs, text, platform::DialogType::Error, lang::mbOK);
    else
        lang::ShowMessageDlg(dialogs, language, text, platform::DialogType::Error, lang::mbOK);
}

}  // namespace

std::string IrreversibleNotes(const journal::Journal& journal, const lang::Language& language) {
    std::string notes;
    for (const std::string& change : journal.IrreversibleChanges()) {
        // Notes follow the order of IrreversibleChanges, a change listed twice yields its sentence
        // twice, and changes from other libraries add nothing.
        if (change == journal::LibraryCallName(product::kVersionLibrary, "RemoveService"))
            notes +=
                " " + language.GetLangStr("Удалённую службу драйвера вернуть нельзя.", "cNoUndoService", lang::SETUP);
        else if (change == journal::LibraryCallName(product::kPrinterLibrary, "PrinterDelete"))
            notes += " " + language.GetLangStr("Удалённый \"виртуальный принтер\" вернуть нельзя.", "cNoUndoPrinter",
                                               lang::SETUP);
    }
    return notes;
}

namespace {

// What the removal of this installation may touch, from what the journal
// saw it create, into the uninstall entry.
void RecordForRemoval(const install::InstallContext& context, const journal::Journal& journal) {
    registration::RemovalRecord record;
    record.installDir = context.env.InstallDir;
    if (context.choices.addLinkToStart) record.programGroup = install::GroupDir(context.env, context.choices);
    record.createdFolders = journal.CreatedFolders();
    for (const auto& [root, key] : journal.CreatedKeys()) record.createdKeys.push_back({root, key});
    // productVersion, such as "Name 1.2", keys both the removal record and the install facts.
    const std::string productVersion = context.config.ProductName + " " + context.config.VersionNumber;
    registration::WriteRemovalRecord(context.machine.registry, productVersion, record);
    // The byte count comes from the journal, so it covers what this installation wrote before the
    // commit.
    registration::AddInstallFacts(context.machine.registry, productVersion, journal.WrittenBytes(),
                                  context.machine.system.Now());
}

}  // namespace

JournaledResult RunJournaledInstall(const install::InstallContext& context, journal::JournaledMachine& journaled,
                                    const ui::Application& application) {
    // The steps see only this journaled machine through journaledContext, so each change they make
    // is journaled.
    platform::Machine machine = journaled.Machine();
    StatusMemory screens(context.screens);
    const install::InstallContext journaledContext{.machine = machine,
                                                   .config = context.config,
                                                   .env = context.env,
                                                   .choices = context.choices,
                                                   .language = context.language,
                                                   .screens = screens};
    journal::Journal& journal = journaled.TheJournal();
    try {
        const InstallOutcome outcome = RunInstallSequence(journaledContext, application);
        // The removal record is written before Commit, so it also goes through the journal, and a
        // throw here lands in the handlers below.
        RecordForRemoval(journaledContext, journal);
        journal.Commit();
        return {outcome, std::nullopt};
    } catch (const std::exception& error) {
        // Uses the caller's screens directly and does not undo the journal; the outcome is left at
        // zero counts.
        context.screens.HideProgress();
        return {{}, InstallFailure{screens.LastStatus(), error.what()}};
    } catch (const EndProgram& end) {
        // The irreversible notes are read from the journal before Undo runs.
        const std::string irreversible = IrreversibleNotes(journal, context.language);
        const std::vector<journal::Unrestored> unrestored = journal.Undo();
        // An empty message shows nothing, but the undo has already happened.
        if (!end.message.empty()) TellEndAfterUndo(context, end, irreversible, unrestored);
        // Only the reason goes on; the message has been shown here or was empty.
        throw EndProgram(end.reason);
    } catch (...) {
        // Undo's list of unrestored items is dropped on this path.
        journal.Undo();
        throw;
    }
}

}  // namespace kl::engine
