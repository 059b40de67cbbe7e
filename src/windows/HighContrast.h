// Whether the user has a high-contrast colour scheme on, in which texts and
// their backgrounds take the system's colours and decoration gives way.
#pragma once

namespace kl::win32 {

// As the system tells it; where the system does not offer the setting at
// all (Wine, which reports it unavailable), as the user's setting stands
// where Windows keeps it, HKCU\Control Panel\Accessibility\HighContrast.
bool HighContrastOn();

}  // namespace kl::win32
