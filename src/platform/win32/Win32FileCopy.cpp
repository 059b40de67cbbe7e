#include "platform/win32/Win32FileCopy.h"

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
        return KernelHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                        attributes | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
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

}  // namespace

bool RefusesReplacement(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

std::optional<std::uint64_t> CopyFileInPieces(const std::wstring& source, const std::wstring& destination,
                                              bool failIfExists, std::vector<std::byte>& buffer,
                                              const platform::CopyProgress& progress) {
    // Neither handle lets the other write: a file opened as its own
    // destination is refused as a sharing violation.
    const KernelHandle from(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!from) return std::nullopt;
    // Not GetFileInformationByHandle: under Wine it asks the mount manager
    // for the volume's serial number, a round trip that costs more than the
    // copy of a small file.
    FILETIME lastWrite{};
    const DWORD attributes = GetFileAttributesW(source.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !GetFileTime(from.Get(), nullptr, nullptr, &lastWrite))
        return std::nullopt;
    const KernelHandle to = OpenDestination(destination, attributes, failIfExists);
    if (!to) return std::nullopt;

    if (buffer.size() < kPieceSize) buffer.resize(kPieceSize);
    std::uint64_t copied = 0;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(from.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        if (!WriteAll(to.Get(), buffer.data(), got)) return std::nullopt;
        copied += got;
        if (progress) progress(copied);
    }
    SetFileTime(to.Get(), nullptr, nullptr, &lastWrite);
    return copied;
}

}  // namespace kl::win32
