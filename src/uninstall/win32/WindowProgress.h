// The progress window on screen: the uninstaller's form in a real window,
// repainted after each change, since the removal keeps the only thread busy.
#pragma once

#include <memory>

#include "windows/EventDispatcher.h"
#include "windows/FormWindow.h"
#include "uninstall/UninstallForm.h"
#include "uninstall/Uninstaller.h"

namespace kl::win32 {

class WindowProgress : public uninstall::ProgressWindow {
public:
    void Open(std::string_view caption) override;
    void ShowStatus(std::string_view text) override;
    void ShowProgress(std::size_t done, std::size_t total) override;
    void Close() override;

private:
    void Repaint();

    uninstall::TUninstallForm form_;
    EventDispatcher dispatcher_;
    std::unique_ptr<FormWindow> window_;
};

}  // namespace kl::win32
