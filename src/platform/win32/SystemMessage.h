// The system's own text for an error code, and the SystemError that carries
// it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace kl::win32 {

// FormatMessage's text for `code` in UTF-8, without the closing line break;
// "Error <code>" when the system has no text for it.
std::string SystemMessage(std::uint32_t code);
platform::SystemError ErrorFromCode(std::uint32_t code);
// The thread's last error as a SystemError.
platform::SystemError LastError();

}  // namespace kl::win32
