// Facts of the product that more than one part of the installer relies on:
// the names of its files and libraries, and where Windows finds it.
#pragma once

namespace kl::product {

// The product's main program, in the destination folder.
inline constexpr const char* kMainProgram = "koralink.exe";
// The product's uninstaller, in the destination folder.
inline constexpr const char* kUninstaller = "kluninst.exe";
// The product's help file, unless the selected language names its own.
inline constexpr const char* kHelpFile = "koralink.hlp";
// What this installation placed on the machine, in the destination folder.
inline constexpr const char* kInstallLog = "install.log";
// The product's settings, in the destination folder; they outlive a removal
// that keeps the user's data.
inline constexpr const char* kSettingsFile = "koralink.ini";

// The libraries of the installation medium, beside setup.exe: the branding,
// the version library (platform code, driver service) and the printer setup
// library.
inline constexpr const char* kResourceLibrary = "res.dll";
inline constexpr const char* kVersionLibrary = "krlnkf32.dll";
inline constexpr const char* kPrinterLibrary = "klprtstp.dll";

// The language built into the program, as the language list names it.
inline constexpr const char* kBuiltInLanguage = "Russian";

// Under HKEY_LOCAL_MACHINE: the system's list of installed programs. The
// entry of an installation is this key followed by "<ProductName>
// <VersionNumber>".
inline constexpr const char* kUninstallKeys = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Under HKEY_LOCAL_MACHINE: where the system finds the main program.
inline constexpr const char* kAppPathKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe";

}  // namespace kl::product
