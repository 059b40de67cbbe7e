/*
 * Records every message dialog, lets the test's whileShown hook look on while it is up, then
 * answers from the scripted queue. Once the queue is empty it answers with the first button's
 * result, or mrOk when there are no buttons.
 */
#include "MemoryDialogs.h"

namespace kl::test {

int MemoryDialogs::ShowMessage(platform::DialogType type, std::string_view title, std::string_view text,
                               std::span<const platform::DialogButton> buttons) {
    shown_.push_back({type, std::string(title), std::string(text), {buttons.begin(), buttons.end()}});
    if (whileShown) whileShown(shown_.back());
    if (!answers_.empty()) {
        const int result = answers_.front();
        answers_.pop_front();
        return result;
    }
    return buttons.empty() ? platform::mrOk : buttons.front().result;
}

}  // namespace kl::test
