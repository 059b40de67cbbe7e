// The running program, the system and spooler folders, the clock and the
// screen.
#pragma once

#include <memory>

#include "hash/Sha256.h"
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
    // The program's own hashing (hash::Sha256), not the system's: Wine's CNG
    // hashes without the processor's SHA instructions, slower than a copy.
    std::unique_ptr<platform::Sha256> StartSha256() override { return std::make_unique<hash::Sha256>(); }
    bool VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) override;
};

}  // namespace kl::win32
