/*
 * Members are built in declaration order, so journal_ exists before the wrappers that take it; the
 * journal itself works on the unwrapped files, registry and profiles.
 */
#include "journal/JournaledMachine.h"

namespace kl::journal {

JournaledMachine::JournaledMachine(const platform::Machine& machine)
    : inner_(machine),
      journal_(machine.files, machine.registry, machine.profiles, machine.system.TempFolder()),
      registry_(machine.registry, journal_),
      profiles_(machine.profiles, journal_),
      files_(machine.files, journal_),
      shell_(machine.shell, journal_),
      libraries_(machine.libraries, journal_) {}

}  // namespace kl::journal
