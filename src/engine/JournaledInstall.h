// An installation run through the undo journal: what it changes is kept for
// the way back until it succeeds, so that a failure never leaves the machine
// half installed without a choice.
#pragma once

#include <optional>
#include <string>

#include "engine/InstallSequence.h"
#include "install/InstallContext.h"
#include "journal/JournaledMachine.h"
#include "ui/Application.h"

namespace kl::engine {

// What ended a failed installation.
struct InstallFailure {
    std::string step;     // the status text shown when it failed ("Создание папок...")
    std::string message;  // the system's message
};

// How a journaled installation went: its outcome, or what ended it.
struct JournaledResult {
    InstallOutcome outcome;
    std::optional<InstallFailure> failure;
};

// Runs the install sequence on `journaled`, a journal over
// `context.machine`. On success the journal is committed (no backup is left)
// and the outcome returned. When a step's error ends the sequence, the
// progress window goes and the failure is returned; the journal keeps the
// changes for the caller to undo or keep. When the program ends at once
// (EndProgram, or anything else that is not a step's error), the changes
// are undone before it goes on its way; the message of the step that ended
// it is shown then, saying so (the EndProgram thrown on carries none).
// What the product's libraries did that no undo puts back (the driver
// service and the printer they removed): a sentence for each, each after a
// space; empty when there is none.
std::string IrreversibleNotes(const journal::Journal& journal, const lang::Language& language);

JournaledResult RunJournaledInstall(const install::InstallContext& context, journal::JournaledMachine& journaled,
                                    const ui::Application& application);

}  // namespace kl::engine
