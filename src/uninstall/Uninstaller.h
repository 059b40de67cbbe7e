// kluninst.exe from start to end: it finds its installation in its own
// folder, asks whether to remove or repair it (in the language the product
// was installed in), closes the product's running programs, removes the
// installation with a progress window and says what stayed and where. With
// "/S" it removes without any window or question, keeping the user's data.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::uninstall {

// The progress window, shown while the removal runs.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void Open(std::string_view caption) = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual void ShowProgress(std::size_t done, std::size_t total) = 0;
    virtual void Close() = 0;
};

// Runs the uninstaller with its arguments (after the program name, UTF-8)
// and returns its exit code.
int RunUninstaller(platform::Machine& machine, std::span<const std::string> arguments, ProgressWindow& window);

}  // namespace kl::uninstall
