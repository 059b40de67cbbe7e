/*
 * The members are built in declaration order, so plan_ and files_ exist before the parts that are
 * handed them.
 */
#include "preview/PreviewMachine.h"

namespace kl::preview {

PreviewMachine::PreviewMachine(const platform::Machine& machine, Plan::Sink sink)
    : inner_(machine),
      plan_(std::move(sink)),
      registry_(machine.registry, plan_),
      profiles_(machine.profiles, plan_),
      files_(machine.files, plan_),
      shell_(machine.shell, files_, plan_),
      libraries_(machine.libraries, plan_),
      desktop_(machine.desktop, plan_) {}

}  // namespace kl::preview
