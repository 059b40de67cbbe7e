#include "platform/win32/Win32FileCopy.h"

#include <winternl.h>

#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

// Large enough that a big file takes few calls, small enough that the
// progress moves often.
constexpr std::size_t kPieceSize = 1u << 20;

// The destination open for writing. A new file is asked for first, so that
// its name is looked up once: under Wine each look-up of a name that is not
// there reads the whole folder.
KernelHandle OpenDestination(const std::wstring& path, DWORD attributes, bool failIfExists) {
    auto open = [&](DWORD disposition) {
        // The copy's facts are read back through the same handle.
        return KernelHandle(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        disposition, attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    };
    KernelHandle created = open(CREATE_NEW);
    if (created || GetLastError() != ERROR_FILE_EXISTS) return created;
    if (RefusesReplacement(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return created;
    }
    if (failIfExists) {
        SetLastError(ERROR_FILE_EXISTS);
        return created;
    }
    return open(CREATE_ALWAYS);
}

bool WriteAll(HANDLE file, const std::byte* bytes, DWORD count) {
    while (count > 0) {
        DWORD written = 0;
        if (!WriteFile(file, bytes, count, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

std::uint64_t Join(LARGE_INTEGER value) { return static_cast<std::uint64_t>(value.QuadPart); }

// One question to the file's open handle; ntdll's own call, which every
// Windows NT has, where the Win32 one came with Vista. False with the
// system's error as the last error.
template <class Info>
bool Ask(HANDLE file, FILE_INFORMATION_CLASS kind, Info& info) {
    IO_STATUS_BLOCK status{};
    const NTSTATUS code = NtQueryInformationFile(file, &status, &info, sizeof info, kind);
    if (code != 0) SetLastError(RtlNtStatusToDosError(code));
    return code == 0;
}

// What the handle of the written file says of it, as a held entry of it
// would tell. Asked of the open handle (under Wine answered from the file's
// status alone); not GetFileInformationByHandle, which under Wine also asks
// the mount manager for the volume's serial number, a round trip that costs
// more than the copy of a small file.
std::optional<platform::EntryFacts> FactsOf(HANDLE file) {
    FILE_BASIC_INFORMATION basic{};
    FILE_STANDARD_INFORMATION standard{};
    FILE_INTERNAL_INFORMATION internal{};
    if (!Ask(file, FileBasicInformation, basic) || !Ask(file, FileStandardInformation, standard) ||
        !Ask(file, FileInternalInformation, internal))
        return std::nullopt;
    return platform::EntryFacts{basic.FileAttributes, standard.NumberOfLinks, Join(internal.IndexNumber),
                                Join(standard.EndOfFile), Join(basic.LastWriteTime)};
}

}  // namespace

bool RefusesReplacement(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

std::optional<platform::EntryFacts> CopyFileInPieces(const std::wstring& source, const std::wstring& destination,
                                                     bool failIfExists, std::vector<std::byte>& buffer,
                                                     const platform::CopyProgress& progress) {
    // Neither handle lets the other write: a file opened as its own
    // destination is refused as a sharing violation.
    const KernelHandle from(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from) return std::nullopt;
    // Attributes and time of last change through the open handle: the name
    // is not looked up again.
    FILE_BASIC_INFORMATION facts{};
    if (!Ask(from.Get(), FileBasicInformation, facts)) return std::nullopt;
    const KernelHandle to = OpenDestination(destination, facts.FileAttributes, failIfExists);
    if (!to) return std::nullopt;

    if (buffer.size() < kPieceSize) buffer.resize(kPieceSize);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        if (!WriteAll(to.Get(), buffer.data(), got)) return std::nullopt;
        copied += got;
        if (progress) progress(copied, std::span(buffer).first(got));
    }
    const FILETIME lastWrite{facts.LastWriteTime.LowPart, static_cast<DWORD>(facts.LastWriteTime.HighPart)};
    SetFileTime(to.Get(), nullptr, nullptr, &lastWrite);
    return FactsOf(to.Get());
}

}  // namespace kl::win32
