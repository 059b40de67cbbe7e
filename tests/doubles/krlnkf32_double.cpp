// Double of the version library. GetVer answers [krlnkf32] PlatformCode
// (default 3); RemoveService answers [krlnkf32] RemoveServiceResult
// (default 1) and touches no service. Every call is recorded.

#include <windows.h>

#include <string>

#include "double_script.h"

extern "C" int __stdcall GetVer() {
    const int code = ScriptedInt("krlnkf32", "PlatformCode", 3);
    RecordCall("GetVer -> " + std::to_string(code));
    return code;
}

extern "C" BOOL __stdcall RemoveService(const char* serviceName) {
    RecordCall(std::string("RemoveService ") + (serviceName ? serviceName : "(null)"));
    return ScriptedInt("krlnkf32", "RemoveServiceResult", 1);
}
