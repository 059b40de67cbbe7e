/*
 * Passes each read about running programs to the real desktop. A close request only writes the
 * window's title to the plan and remembers the handle in closed_, and from then on TopWindows and
 * WindowExists hide that window.
 */
#include "preview/PreviewDesktop.h"

#include <algorithm>

namespace kl::preview {

std::vector<platform::TopWindow> PreviewDesktop::TopWindows() {
    std::vector<platform::TopWindow> windows = inner_.TopWindows();
    std::erase_if(windows, [&](const platform::TopWindow& window) { return closed_.count(window.handle) > 0; });
    return windows;
}

void PreviewDesktop::AskToClose(std::uintptr_t handle) {
    // Every current top window with this handle is named in the plan. A handle no longer listed is
    // still marked closed, but gets no plan line.
    for (const platform::TopWindow& window : inner_.TopWindows())
        if (window.handle == handle) plan_.Close(window.title);
    closed_.insert(handle);
}

}  // namespace kl::preview
