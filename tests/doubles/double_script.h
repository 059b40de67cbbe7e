// What a library double answers and what it has been asked. Both files lie
// beside the double's own DLL, so each test scenario scripts its copy:
//   doubles.ini  [krlnkf32] PlatformCode=2, [klprtstp] InstallResult=0 ...
//   doubles.log  one line per call, appended in call order.
#pragma once

#include <string>

// Integer key of doubles.ini; fallback when the file, section or key is missing.
int ScriptedInt(const char* section, const char* key, int fallback);

// Appends one line (CRLF-terminated) to doubles.log.
void RecordCall(const std::string& line);
