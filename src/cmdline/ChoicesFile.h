// The choices file of /SAVEINF and /LOADINF: the installation choices as a
// profile (INI) file, so that one wizard run can be repeated unattended on
// many machines. The file is plain ASCII, so it reads back the same whatever
// the code page of the machine that reads it:
//
//   ; Installation choices of setup.exe: /LOADINF=file reads them back.
//   [Setup]
//   Dir=C:\%D0%A4%D0%B8%D1%80%D0%BC%D0%B0\Koralink
//   Group=Mirel\Koralink 5.0
//   Icons=group,desktop
//   Types=KLX,KLC,KLG
//   Lang=English
//   Type=server
//   Convert=yes
//   CloseApplications=no
//
// Keys name their switches (Dir is /DIR, Icons /ICONS, Types /TYPES, Lang
// /LANG, Type /TYPE), take the same values, and are read by the same rules;
// Convert and CloseApplications take yes or no. Only the choices that were
// made are written; a missing key leaves its choice to the defaults. In a
// value, "%" and two hexadecimal digits stand for one byte of its UTF-8
// text: written for every byte outside printable ASCII, for "%", for the
// double quote and for a blank at either end. A value typed by hand in the
// machine's own code page (or in a UTF-16 file) reads as well, as long as
// every "%" in it is written %25. Key names ignore letter case; an unknown
// key, a key given twice and a bad value are errors that name the key.
#pragma once

#include <optional>
#include <string_view>

#include "cmdline/CommandLineError.h"
#include "cmdline/UnattendedOptions.h"
#include "platform/Platform.h"

namespace kl::cmdline {

// Writes `choices` to `path`, replacing the file; an error naming /SAVEINF
// when the file cannot be written.
std::optional<CommandLineError> SaveChoices(platform::FileSystem& files, std::string_view path,
                                            const InstallSettings& choices);

// Reads the choices of `path`; an error naming /LOADINF, the file and the
// key when the file is missing, unreadable, not text, holds no choices, or
// holds a bad key or value.
Checked<InstallSettings> LoadChoices(platform::FileSystem& files, platform::Profiles& profiles, std::string_view path);

// The choices of the file with those of the command line over them: each
// choice the command line gives wins.
InstallSettings MergeChoices(const InstallSettings& fromFile, const InstallSettings& fromCommandLine);

}  // namespace kl::cmdline
