// holder.exe FILE RELEASE: a program that holds FILE open and shares it with
// nobody, as a program that keeps its file open while it runs. It says
// "holding" on its output once the file is held, and lets it go when the file
// RELEASE appears (or after ten minutes), so that a script can hold a file
// across another program's run.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/win32/Win32Handles.h"

namespace {

constexpr DWORD kPollMs = 100;
constexpr DWORD kLongestMs = 10 * 60 * 1000;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: holder.exe FILE RELEASE\n", stderr);
        return 1;
    }
    const std::wstring path = argv[1];
    const kl::win32::KernelHandle held(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!held) {
        std::fprintf(stderr, "cannot hold the file: error %lu\n", GetLastError());
        return 2;
    }
    std::puts("holding");
    std::fflush(stdout);
    const std::wstring release = argv[2];
    for (DWORD waited = 0; waited < kLongestMs; waited += kPollMs) {
        if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) return 0;
        Sleep(kPollMs);
    }
    return 3;
}
