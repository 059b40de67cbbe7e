// The message dialog of the real machine: a modal window of our own that
// takes its title and button captions as given, so localized dialogs need no
// relabelling after they appear.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Dialogs : public platform::Dialogs {
public:
    int ShowMessage(platform::DialogType type, std::string_view title, std::string_view text,
                    std::span<const platform::DialogButton> buttons) override;
};

}  // namespace kl::win32
