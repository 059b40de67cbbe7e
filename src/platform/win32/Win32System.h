// The running program, the system and spooler folders, the clock and the
// screen.
#pragma once

#include "platform/Platform.h"
#include "platform/win32/Win32Sha256.h"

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
    std::unique_ptr<platform::Sha256> StartSha256() override { return sha256_.Start(); }
    bool VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) override;

private:
    Sha256Provider sha256_;
};

}  // namespace kl::win32
