/*
 * Finds the folder of whichever DLL this code is linked into, from the address of one of its own
 * functions, then reads integer answers from doubles.ini there and appends call lines to
 * doubles.log. Each call opens the file again, so a test may rewrite the script or read the log
 * between calls.
 */
#include "double_script.h"

#include <windows.h>

namespace {

// The folder of the DLL this code is linked into, with a trailing backslash.
std::string ThisModuleFolder() {
    HMODULE self = nullptr;
    // UNCHANGED_REFCOUNT keeps this lookup from adding a reference that would pin the DLL in
    // memory.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModuleFolder), &self);
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(self, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // and the call repeats: 260, then 520, and so on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of('\\') + 1);
}

}  // namespace

int ScriptedInt(const char* section, const char* key, int fallback) {
    const std::string ini = ThisModuleFolder() + "doubles.ini";
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, ini.c_str()));
}

void RecordCall(const std::string& line) {
    const std::string log = ThisModuleFolder() + "doubles.log";
    // The file is opened for appending, with reading and writing shared, so the log can be read
    // while doubles write to it; if the file cannot be opened, the call goes unlogged.
    HANDLE file = CreateFileA(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}
