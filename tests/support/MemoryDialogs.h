// Message dialogs that answer from a script and record what was shown.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kl::test {

struct ShownDialog {
    platform::DialogType type;
    std::string title;
    std::string text;
    std::vector<platform::DialogButton> buttons;
};

class MemoryDialogs : public platform::Dialogs {
public:
    // The results the next dialogs return, in order. Once the script runs
    // out, a dialog returns the result of its first button.
    void Answer(std::initializer_list<int> results) { answers_.insert(answers_.end(), results); }
    const std::vector<ShownDialog>& Shown() const { return shown_; }
    // Called while each dialog is up, before it is answered: what a test
    // sees of the other windows then.
    std::function<void(const ShownDialog&)> whileShown;

    int ShowMessage(platform::DialogType type, std::string_view title, std::string_view text,
                    std::span<const platform::DialogButton> buttons) override;

private:
    std::deque<int> answers_;
    std::vector<ShownDialog> shown_;
};

}  // namespace kl::test
