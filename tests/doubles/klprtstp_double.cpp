// Double of the printer setup library. PrinterInstall answers [klprtstp]
// InstallResult (default 1); PrinterDelete answers TRUE. Neither touches the
// spooler. Every call is recorded with its arguments; the two objects of
// PrinterInstall only as null or nonnull, since they belong to the caller.

#include <windows.h>

#include <string>

#include "double_script.h"

namespace {

const char* NullOrNot(const void* object) { return object ? "nonnull" : "null"; }

}  // namespace

extern "C" BOOL __stdcall PrinterDelete(int platformCode) {
    RecordCall("PrinterDelete " + std::to_string(platformCode));
    return TRUE;
}

extern "C" BOOL __stdcall PrinterInstall(void* application, int platformCode, void* languageFile) {
    RecordCall(std::string("PrinterInstall app=") + NullOrNot(application) + " " + std::to_string(platformCode) +
               " langIni=" + NullOrNot(languageFile));
    return ScriptedInt("klprtstp", "InstallResult", 1);
}
