/*
 * Answers message dialogs without showing them. A Yes/No warning or confirmation gets its preset
 * answer. Every other message is logged and closed with OK or, when OK is not offered, with the
 * first button.
 */
#include "unattended/UnattendedDialogs.h"

#include <algorithm>
#include <string>

namespace kl::unattended {
namespace {

bool Offers(std::span<const platform::DialogButton> buttons, int result) {
    return std::any_of(buttons.begin(), buttons.end(), [&](const auto& b) { return b.result == result; });
}

}  // namespace

int UnattendedDialogs::ShowMessage(platform::DialogType type, std::string_view, std::string_view text,
                                   std::span<const platform::DialogButton> buttons) {
    // Both Yes and No must be offered; a warning offering only Yes falls through to the logging
    // below.
    const bool yesOrNo = Offers(buttons, platform::mrYes) && Offers(buttons, platform::mrNo);
    if (yesOrNo && type == platform::DialogType::Warning) {
        log_.Line("question", std::string(text) + (answers_.closeApplications ? " -> yes" : " -> no"));
        return answers_.closeApplications ? platform::mrYes : platform::mrNo;
    }
    if (yesOrNo && type == platform::DialogType::Confirmation) {
        log_.Line("question", std::string(text) + (answers_.convert ? " -> yes" : " -> no"));
        return answers_.convert ? platform::mrYes : platform::mrNo;
    }
    // Only error messages are counted for Errors(); answered questions never are.
    if (type == platform::DialogType::Error) {
        ++errors_;
        log_.Line("error", text);
    } else {
        log_.Line("message", text);
    }
    if (Offers(buttons, platform::mrOk)) return platform::mrOk;
    return buttons.empty() ? platform::mrOk : buttons.front().result;
}

}  // namespace kl::unattended
