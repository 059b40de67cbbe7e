// Every text the uninstaller shows, in the selected language: built-in
// Russian, or section "Uninstall" of the product's language file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lang/Language.h"
#include "platform/Platform.h"
#include "uninstall/InstallRecord.h"
#include "uninstall/Removal.h"
#include "uninstall/RemovalReport.h"

namespace kl::uninstall {

// The result of the "repair" button of the first question.
inline constexpr int kRepairAnswer = 100;

class UninstallTexts {
public:
    explicit UninstallTexts(const lang::Language& language) : language_(language) {}

    std::string Title(platform::DialogType type) const;
    // Remove, repair or cancel; "remove" stands first, as the default.
    std::string RemoveOrRepair(const InstallRecord& record) const;
    std::vector<platform::DialogButton> RemoveOrRepairButtons() const;
    // Keep the user's data (first, the default) or remove it too.
    std::string FullRemoval() const;
    std::vector<platform::DialogButton> FullRemovalButtons() const;
    std::string ProgramsRunning(const InstallRecord& record) const;
    std::string ProgramStillRunning(const InstallRecord& record) const;
    std::string NothingToRemove(std::string_view installDir) const;
    // The uninstaller runs from a folder that no uninstall entry names as
    // the folder of an installation: it removes nothing there.
    std::string NotRecorded(std::string_view installDir) const;
    std::string NoMedium(std::string_view source) const;
    std::string NoSourceRecorded(const InstallRecord& record) const;
    std::string BadCommandLine() const;
    std::string ProgressCaption(const InstallRecord& record) const;
    std::string Status(Phase phase) const;
    // The closing message: whether the product went, and what stayed,
    // failed or was skipped, and where.
    std::string Closing(const InstallRecord& record, const RemovalReport& report) const;

private:
    std::string Text(const char* builtIn, const char* key) const;
    std::string Product(const char* builtIn, const char* key, const InstallRecord& record) const;

    const lang::Language& language_;
};

}  // namespace kl::uninstall
