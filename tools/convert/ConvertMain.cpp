// convert.exe PREV_VERSION PREV_PATH INSTALL_DIR
//
// Converts the data of an earlier installation without installing: the
// phone books, the log books and the service file, in the order the install
// sequence converts them, on the real machine. Every message the setup
// program would show is printed as one line of UTF-8 text; every question is
// answered Yes. The last line is "ReportRecords: N", the count the setup
// program would write to the product's settings file.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "lang/Language.h"
#include "migration/LogBookConversion.h"
#include "migration/PhoneBookConversion.h"
#include "migration/ServiceFileConversion.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Profiles.h"

namespace {

using namespace kl;

void PrintLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Prints each dialog's text and presses Yes where there is one, else the
// first button.
class PrintingDialogs : public platform::Dialogs {
public:
    int ShowMessage(platform::DialogType, std::string_view, std::string_view text,
                    std::span<const platform::DialogButton> buttons) override {
        PrintLine(text);
        for (const platform::DialogButton& button : buttons)
            if (button.result == platform::mrYes) return platform::mrYes;
        return buttons.empty() ? platform::mrOk : buttons.front().result;
    }
};

// A folder as the conversions take it: without a trailing backslash.
std::string Folder(const wchar_t* argument) {
    std::string folder = win32::Narrow(argument);
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    return folder;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    if (argc != 4) {
        std::fputs("usage: convert PREV_VERSION PREV_PATH INSTALL_DIR\n", stderr);
        return 2;
    }
    const std::string prevVersion = win32::Narrow(argv[1]);
    const std::string prevPath = Folder(argv[2]);
    const std::string installDir = Folder(argv[3]);

    win32::Win32FileSystem files;
    win32::Win32Profiles profiles;
    PrintingDialogs dialogs;
    const lang::Language language(profiles);  // the built-in language
    const migration::ConversionContext context{files, dialogs, language, {}};

    migration::ConvertPhoneBooks(context, prevVersion, prevPath, installDir);
    const std::int32_t reportRecords = migration::ConvertLogBooks(context, prevVersion, prevPath, installDir);
    migration::ConvertServiceFiles(context, installDir);
    PrintLine("ReportRecords: " + std::to_string(reportRecords));
    return 0;
}
