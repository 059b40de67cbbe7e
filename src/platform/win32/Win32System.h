// The running program, the system and spooler folders, the clock and the
// screen.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32System : public platform::System {
public:
    std::string ProgramPath() override;
    std::string SystemDirectory() override;
    std::string TempFolder() override;
    // GetPrinterDriverDirectoryA: local machine, current environment,
    // level 1; the text arrives in the ANSI code page.
    platform::SpoolerAnswer PrinterDriverDirectory() override;
    platform::LocalTime Now() override;
    // By the user's regional settings.
    std::string FormatLongTime(const platform::LocalTime& time) override;
    std::string FormatShortDate(const platform::LocalTime& time) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    int ScreenDpi() override;
};

}  // namespace kl::win32
