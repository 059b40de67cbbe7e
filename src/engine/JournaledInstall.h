// An installation run through the undo journal: what it changes is kept for
// the way back until it succeeds, so that a failure never leaves the machine
// half installed without a choice.
#pragma once

#include <optional>
#include <string>

#include "install/InstallContext.h"
#include "journal/JournaledMachine.h"
#include "ui/Application.h"

namespace kl::engine {

// What ended a failed installation.
struct InstallFailure {
    std::string step;     // the status text shown when it failed ("Создание папок...")
    std::string message;  // the system's message
};

// Runs the install sequence on `journaled`, a journal over
// `context.machine`. On success the journal is committed (no backup is left)
// and no value is returned. When a step's error ends the sequence, the
// progress window goes and the failure is returned; the journal keeps the
// changes for the caller to undo or keep. When the program ends at once
// (EndProgram), the changes are undone before it goes on its way.
std::optional<InstallFailure> RunJournaledInstall(const install::InstallContext& context,
                                                  journal::JournaledMachine& journaled,
                                                  const ui::Application& application);

}  // namespace kl::engine
