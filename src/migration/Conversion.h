// What the data conversions share: what they need of the installer, the
// test for an earlier version 4, and the stock dialogs they talk through.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::migration {

// What a conversion needs of the installer.
struct ConversionContext {
    platform::FileSystem& files;
    platform::Dialogs& dialogs;
    const lang::Language& language;
    // Shows a text on the status line of the progress window and repaints
    // the window at once.
    std::function<void(std::string_view)> showStatus;
};

// Old data that cannot be converted although every file could be read: a
// time that is no time, or a file that changed while it was converted.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the earlier installation is of a version that begins with "4":
// the versions whose log books and phone books have the old layouts.
bool IsVersion4(std::string_view prevVersion);

// The question before a conversion, in the stock dialog: true for Yes.
bool AskToConvert(const ConversionContext& context, std::string_view builtInText, std::string_view key);
// The status line of a running conversion: the text followed by "...".
void ShowConversionStatus(const ConversionContext& context, std::string_view builtInText, std::string_view key);
// A failed conversion, in the stock error dialog with the single button OK.
void ReportConversionFailure(const ConversionContext& context, std::string_view builtInText, std::string_view key);

// Creates (or truncates) `path` and runs `write` on it. When `write`
// throws, the file is closed and removed before the error goes on, so no
// partly written file is left; when the file cannot even be created,
// nothing is removed (an existing file there stays as it was).
void WriteNewFile(platform::FileSystem& files, std::string_view path,
                  const std::function<void(platform::OutputFile&)>& write);

}  // namespace kl::migration
