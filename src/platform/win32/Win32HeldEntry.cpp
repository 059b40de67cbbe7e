#include "platform/win32/Win32HeldEntry.h"

#include <winternl.h>

#include <string>
#include <vector>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

// Declared by the driver kit's headers only; in ntdll since the first
// Windows NT, as the other calls here.
extern "C" NTSTATUS NTAPI NtQueryDirectoryFile(HANDLE file, HANDLE event, PVOID apcRoutine, PVOID apcContext,
                                               PIO_STATUS_BLOCK status, PVOID buffer, ULONG length,
                                               FILE_INFORMATION_CLASS kind, BOOLEAN singleEntry, PUNICODE_STRING mask,
                                               BOOLEAN restart);

namespace kl::win32 {
namespace {

// Only what the first Windows NT had: the native calls of ntdll where the
// Win32 API has no way to open relative to a handle, list a folder through
// one, or delete through one.
//
// What removal needs: the facts, the entries of a folder, the attributes
// and the deletion itself. Nobody else may delete or rename the entry
// while it is held; reading and writing stay shared.
constexpr ACCESS_MASK kAccess =
    DELETE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
// A folder that is some process's current folder (the system folder is
// that of many) cannot be opened for deletion: it is opened without, to be
// walked through, and stays.
constexpr ACCESS_MASK kAccessToWalk = kAccess & ~DELETE;
constexpr ULONG kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr NTSTATUS kSuccess = 0;
constexpr ULONG kOpenExisting = 1;      // FILE_OPEN
constexpr ULONG kSynchronousIo = 0x20;  // FILE_SYNCHRONOUS_IO_NONALERT

std::uint64_t Join(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

class Win32HeldEntry : public platform::HeldEntry {
public:
    explicit Win32HeldEntry(KernelHandle handle) : handle_(std::move(handle)) {}

    platform::EntryFacts Facts() override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(handle_.Get(), &info)) return {};
        return {info.dwFileAttributes, info.nNumberOfLinks, Join(info.nFileIndexHigh, info.nFileIndexLow),
                Join(info.nFileSizeHigh, info.nFileSizeLow),
                Join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
    }

    std::vector<std::string> Names() override {
        std::vector<std::string> names;
        if (!IsPlainFolder()) return names;
        alignas(8) std::byte buffer[16384];
        IO_STATUS_BLOCK status{};
        for (BOOLEAN restart = TRUE;
             NtQueryDirectoryFile(handle_.Get(), nullptr, nullptr, nullptr, &status, buffer, sizeof buffer,
                                  FileDirectoryInformation, FALSE, nullptr, restart) == kSuccess;
             restart = FALSE) {
            for (std::size_t at = 0;;) {
                const auto* entry = reinterpret_cast<const FILE_DIRECTORY_INFORMATION*>(buffer + at);
                const std::wstring_view name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
                if (name != L"." && name != L"..") names.push_back(Narrow(name));
                if (entry->NextEntryOffset == 0) break;
                at += entry->NextEntryOffset;
            }
        }
        return names;
    }

    std::unique_ptr<platform::HeldEntry> OpenChild(std::string_view name) override {
        if (!IsPlainFolder()) return nullptr;
        std::wstring wide = Widen(name);
        UNICODE_STRING text{static_cast<USHORT>(wide.size() * sizeof(wchar_t)),
                            static_cast<USHORT>(wide.size() * sizeof(wchar_t)), wide.data()};
        OBJECT_ATTRIBUTES attributes;
        InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, handle_.Get(), nullptr);
        for (const ACCESS_MASK access : {kAccess, kAccessToWalk}) {
            IO_STATUS_BLOCK status{};
            HANDLE child = INVALID_HANDLE_VALUE;
            if (NtCreateFile(&child, access, &attributes, &status, nullptr, 0, kShare, kOpenExisting,
                             FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | kSynchronousIo, nullptr,
                             0) == kSuccess)
                return std::make_unique<Win32HeldEntry>(KernelHandle(child));
        }
        return nullptr;
    }

    bool SetAttributes(std::uint32_t attributes) override {
        FILE_BASIC_INFORMATION info{};  // zero times: left as they are
        info.FileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
        IO_STATUS_BLOCK status{};
        return NtSetInformationFile(handle_.Get(), &status, &info, sizeof info, FileBasicInformation) == kSuccess;
    }

    bool Remove() override {
        FILE_DISPOSITION_INFORMATION info{TRUE};
        IO_STATUS_BLOCK status{};
        const bool marked =
            NtSetInformationFile(handle_.Get(), &status, &info, sizeof info, FileDispositionInformation) == kSuccess;
        // The entry goes when its last handle closes: this one.
        handle_.Reset();
        return marked;
    }

private:
    bool IsPlainFolder() {
        const platform::EntryFacts facts = Facts();
        return (facts.attributes & FILE_ATTRIBUTE_DIRECTORY) && !(facts.attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }

    KernelHandle handle_;
};

}  // namespace

std::unique_ptr<platform::HeldEntry> OpenHeldEntry(std::string_view path) {
    const std::wstring name = Widen(path);
    for (const ACCESS_MASK access : {kAccess, kAccessToWalk}) {
        KernelHandle handle(CreateFileW(name.c_str(), access, kShare, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (handle) return std::make_unique<Win32HeldEntry>(std::move(handle));
    }
    return nullptr;
}

}  // namespace kl::win32
