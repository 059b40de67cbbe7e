// floor_copy.exe FROM TO: the least a copy of a folder's files can do, the
// floor bench/run-copy holds the install phase against. Each file of FROM is
// opened, read, written to a new file of the same name in TO and both are
// closed; nothing else: no attributes, times, progress or log. Exit status 0
// when every file was copied.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/Win32Handles.h"

namespace {

using kl::win32::FindHandle;
using kl::win32::KernelHandle;

bool CopyBytes(const std::wstring& from, const std::wstring& to, std::vector<std::byte>& buffer) {
    const KernelHandle in(CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in) return false;
    const KernelHandle out(CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!out) return false;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
        if (got == 0) return true;
        DWORD written = 0;
        if (!WriteFile(out.Get(), buffer.data(), got, &written, nullptr) || written != got) return false;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const std::wstring from = std::wstring(argv[1]) + L"\\";
    const std::wstring to = std::wstring(argv[2]) + L"\\";
    if (!CreateDirectoryW(argv[2], nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return 1;
    std::vector<std::byte> buffer(1u << 20);
    WIN32_FIND_DATAW found{};
    const FindHandle find(FindFirstFileW((from + L"*").c_str(), &found));
    if (!find) return 1;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!CopyBytes(from + found.cFileName, to + found.cFileName, buffer)) return 1;
    } while (FindNextFileW(find.Get(), &found));
    return 0;
}
