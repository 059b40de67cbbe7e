/*
 * Implements the file-system seam over the wide Win32 calls: each UTF-8 path is widened on the way
 * in, and names are narrowed on the way out. Copies go through CopyFileInPieces, with copyBuffer_
 * reused from one copy to the next. Operations for the next start are queued with MoveFileExW and
 * taken out again by editing the registry list. Opened files are wrapped: Win32InputFile reads or
 * maps on demand and Win32OutputFile writes until every byte is out. Their failures are thrown as
 * a SystemError built from the last error, while most other methods answer with false, -1 or an
 * empty value.
 */
#include "platform/win32/Win32FileSystem.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/win32/GrowingText.h"
#include "platform/win32/PendingRenames.h"
#include "platform/win32/SystemMessage.h"
#include "platform/win32/Win32FileCopy.h"
#include "platform/win32/Win32HeldEntry.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

// <windows.h> names CreateFileW "CreateFile", which is also the name of a
// method of the seam; the W function is called by its own name here.
#undef CreateFile

namespace kl::win32 {
namespace {

// This is the answer for a path that is missing or cannot be asked about.
constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

DWORD Attributes(std::string_view path) { return GetFileAttributesW(Widen(path).c_str()); }

// Calls that answer with the length they wrote, or with the size they need
// (terminating zero included) when the buffer is too small.
bool LengthFits(std::uint32_t count, std::uint32_t capacity) { return count < capacity; }

// The view starts at an allocation-granularity boundary, and Bytes skips `skip_` bytes to reach
// the offset that was asked for. A view with nothing mapped and a length of zero gives an empty
// span.
class Win32FileView : public platform::FileView {
public:
    Win32FileView(MappedView view, std::size_t skip, std::size_t length)
        : view_(std::move(view)), skip_(skip), length_(length) {}
    std::span<const std::byte> Bytes() const override {
        return {static_cast<const std::byte*>(view_.Get()) + skip_, length_};
    }

private:
    MappedView view_;
    std::size_t skip_, length_;
};

// A read error in a mapped view ends the program instead of failing a call,
// so only files on a local fixed disk are mapped; those on a network share
// or a removable medium, which may go away mid-read, are read.
bool OnFixedDrive(const std::wstring& path) {
    // Room for the path, a closing backslash and the NUL, since the volume's mount point is a
    // leading part of the path.
    std::wstring volume(path.size() + 2, L'\0');
    // When the volume cannot be found, the file counts as not fixed and is read rather than
    // mapped.
    if (!GetVolumePathNameW(path.c_str(), volume.data(), static_cast<DWORD>(volume.size()))) return false;
    return GetDriveTypeW(volume.c_str()) == DRIVE_FIXED;
}

class Win32InputFile : public platform::InputFile {
public:
    Win32InputFile(KernelHandle file, std::wstring name) : file_(std::move(file)), name_(std::move(name)) {}

    // The file is mapped whole, once, at its size then; each view starts at
    // the boundary of the system's allocation granularity before `offset`.
    std::unique_ptr<platform::FileView> Map(std::uint64_t offset, std::size_t length) override {
        // The drive is asked about once; a file that was refused stays refused, and each Map call
        // then returns null.
        if (!mappable_) mappable_ = OnFixedDrive(name_);
        if (!*mappable_) return nullptr;
        if (!mapping_) {
            mappedSize_ = Size();
            // An empty file gets an empty view without a mapping, because the system refuses to
            // map a file of zero bytes.
            if (mappedSize_ == 0) return std::make_unique<Win32FileView>(MappedView(), 0, 0);
            mapping_ = MappingHandle(CreateFileMappingW(file_.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
            if (!mapping_) throw LastError();
            SYSTEM_INFO system{};
            GetSystemInfo(&system);
            granularity_ = system.dwAllocationGranularity;
        }
        // The size is the one at the first mapping, so an offset beyond it gets an empty view even
        // if the file has grown since.
        if (offset >= mappedSize_) return std::make_unique<Win32FileView>(MappedView(), 0, 0);
        // With a granularity of 65536 and an offset of 70000, start is 65536 and skip is 4464. The
        // view maps skip plus bytes, where bytes is at most what is left after the offset.
        const std::uint64_t start = offset - offset % granularity_;
        const auto skip = static_cast<std::size_t>(offset - start);
        const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(length, mappedSize_ - offset));
        MappedView view(MapViewOfFile(mapping_.Get(), FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                                      static_cast<DWORD>(start), skip + bytes));
        if (!view) throw LastError();
        return std::make_unique<Win32FileView>(std::move(view), skip, bytes);
    }

    std::size_t Read(std::span<std::byte> buffer) override {
        // ReadFile takes a DWORD count, so one call reads at most 1 GiB; a larger buffer gets
        // fewer bytes, and 0 means the end of the file.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file_.Get(), buffer.data(), wanted, &got, nullptr)) throw LastError();
        return got;
    }

    std::uint64_t Size() const override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file_.Get(), &size)) throw LastError();
        return static_cast<std::uint64_t>(size.QuadPart);
    }

private:
    KernelHandle file_;
    std::wstring name_;
    std::optional<bool> mappable_;  // asked at the first mapping only
    MappingHandle mapping_;
    std::uint64_t mappedSize_ = 0;
    std::uint64_t granularity_ = 1;
};

class Win32OutputFile : public platform::OutputFile {
public:
    explicit Win32OutputFile(KernelHandle file) : file_(std::move(file)) {}

    void Write(std::span<const std::byte> bytes) override {
        while (!bytes.empty()) {
            // Written in pieces of at most 1 GiB for the DWORD count; the loop goes on until the
            // whole span is out.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file_.Get(), bytes.data(), chunk, &written, nullptr)) throw LastError();
            // A write that accepts nothing would loop forever, so it throws instead.
            if (written == 0) throw ErrorFromCode(ERROR_WRITE_FAULT);
            bytes = bytes.subspan(written);
        }
    }

private:
    KernelHandle file_;
};

// A file opened for writing as `disposition` says: made anew, or made
// only where nothing is.
std::unique_ptr<platform::OutputFile> OpenToWrite(const std::wstring& name, DWORD disposition) {
    // Others may read the file while it is written, but may not write to it or delete it.
    KernelHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw LastError();
    return std::make_unique<Win32OutputFile>(std::move(file));
}

}  // namespace

std::vector<platform::FoundEntry> Win32FileSystem::Find(std::string_view mask) {
    std::vector<platform::FoundEntry> found;
    WIN32_FIND_DATAW data{};
    const FindHandle search(FindFirstFileW(Widen(mask).c_str(), &data));
    // A mask that matches nothing, or a search that fails, gives an empty list.
    if (!search) return found;
    do {
        found.push_back({Narrow(data.cFileName), data.dwFileAttributes,
                         (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (FindNextFileW(search.Get(), &data));
    return found;
}

bool Win32FileSystem::FileExists(std::string_view path) {
    const DWORD attributes = Attributes(path);
    return attributes != kNoAttributes && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::DirectoryExists(std::string_view path) {
    const DWORD attributes = Attributes(path);
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::CreateDirectoryTree(std::string_view path) {
    std::wstring full = Widen(path);
    // Forward slashes become backslashes; trailing backslashes go, but the root "C:\" keeps its
    // own.
    std::replace(full.begin(), full.end(), L'/', L'\\');
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    // Each folder from the top down; the drive root or the share of a
    // network path is never created.
    std::size_t at = 0;
    // For "C:\a\b", at starts on the colon, so the parts made are "C:\a" and then "C:\a\b".
    if (full.size() >= 2 && full[1] == L':') {
        at = 2;
    } else if (full.starts_with(L"\\\\")) {
        // For "\\s\sh\d", at lands on the backslash after the share, so "\\s\sh" is never created;
        // without a folder after the share, nothing is made.
        at = full.find(L'\\', 2);
        at = at == std::wstring::npos ? full.size() : full.find(L'\\', at + 1);
    }
    while (at != std::wstring::npos && at < full.size()) {
        at = full.find(L'\\', at + 1);
        const std::wstring part = full.substr(0, at);
        // If the folder was made, it moves on to the next one.
        if (CreateDirectoryW(part.c_str(), nullptr)) continue;
        // An existing folder may also answer "access denied".
        const DWORD attributes = GetFileAttributesW(part.c_str());
        // Anything other than an existing folder at this part stops the climb.
        if (attributes == kNoAttributes || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    }
    // The answer is checked on the path as given, not on the last part made.
    return DirectoryExists(path);
}

bool Win32FileSystem::CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) {
    // Shares the buffer and the copy with CopyFileWithProgress, but drops the facts it returns.
    return CopyFileInPieces(Widen(source), Widen(destination), failIfExists, copyBuffer_, nullptr).has_value();
}

std::optional<platform::EntryFacts> Win32FileSystem::CopyFileWithProgress(std::string_view source,
                                                                          std::string_view destination,
                                                                          bool failIfExists,
                                                                          const platform::CopyProgress& progress) {
    return CopyFileInPieces(Widen(source), Widen(destination), failIfExists, copyBuffer_, progress);
}

bool Win32FileSystem::RemoveFile(std::string_view path) { return DeleteFileW(Widen(path).c_str()) != 0; }

std::optional<std::uint32_t> Win32FileSystem::AttributesOf(std::string_view path) {
    const DWORD attributes = Attributes(path);
    if (attributes == kNoAttributes) return std::nullopt;
    return attributes;
}

bool Win32FileSystem::ChangeAttributes(std::string_view path, std::uint32_t attributes) {
    return SetFileAttributesW(Widen(path).c_str(), attributes) != 0;
}

bool Win32FileSystem::RemoveEmptyDirectory(std::string_view path) { return RemoveDirectoryW(Widen(path).c_str()) != 0; }

bool Win32FileSystem::MoveTo(std::string_view from, std::string_view to) {
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), 0) != 0;
}

bool Win32FileSystem::RemoveAtRestart(std::string_view path) {
    // A null destination with the delay flag queues a removal in the list that CancelAtRestart
    // edits.
    return MoveFileExW(Widen(path).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

// Asked with every sharing allowed: only a program that shares the file with
// nobody, or runs it, refuses.
bool Win32FileSystem::InUse(std::string_view path) {
    const KernelHandle file(CreateFileW(Widen(path).c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    // A missing file or one refused for another reason counts as not in use; only a sharing
    // violation counts.
    return !file && GetLastError() == ERROR_SHARING_VIOLATION;
}

bool Win32FileSystem::ReplaceAtRestart(std::string_view from, std::string_view to) {
    return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                       MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) != 0;
}

// NamesPath strips the NT prefix only from the stored source, so `from` must be the full path in
// the form it was queued with.
bool Win32FileSystem::CancelAtRestart(std::string_view from) { return CancelPendingRenames(Widen(from)); }

std::unique_ptr<platform::InputFile> Win32FileSystem::OpenRead(std::string_view path) {
    const std::wstring name = Widen(path);
    KernelHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) throw LastError();
    return std::make_unique<Win32InputFile>(std::move(file), name);
}

std::unique_ptr<platform::OutputFile> Win32FileSystem::CreateFile(std::string_view path) {
    const std::wstring name = Widen(path);
    // A read-only or hidden file is refused with access denied before anything is opened.
    if (RefusesReplacement(name)) throw ErrorFromCode(ERROR_ACCESS_DENIED);
    return OpenToWrite(name, CREATE_ALWAYS);
}

std::unique_ptr<platform::OutputFile> Win32FileSystem::CreateNewFile(std::string_view path) {
    // CREATE_NEW fails where anything already exists, and OpenToWrite then throws.
    return OpenToWrite(Widen(path), CREATE_NEW);
}

std::unique_ptr<platform::HeldEntry> Win32FileSystem::OpenForRemoval(std::string_view path) {
    return OpenHeldEntry(path);
}

std::int64_t Win32FileSystem::FreeBytes(std::string_view path) {
    // The drive's root: the folder itself may not exist yet.
    std::wstring root = Widen(path);
    // "D:\games\x" becomes "D:\"; other paths, such as network paths, are asked about as they are.
    // Failure gives -1.
    if (root.size() >= 2 && root[1] == L':') root = root.substr(0, 2) + L"\\";
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(root.c_str(), &available, nullptr, nullptr)) return -1;
    return static_cast<std::int64_t>(available.QuadPart);
}

std::string Win32FileSystem::ShortPath(std::string_view path) {
    const std::wstring longPath = Widen(path);
    // GetShortPathNameW answers with the length it wrote, or with the size it needs when the
    // buffer is too small, and 0 on failure; an empty text then returns the path unchanged.
    const std::wstring shortPath = GrowUntilFits(
        MAX_PATH,
        [&](wchar_t* buffer, std::uint32_t capacity) { return GetShortPathNameW(longPath.c_str(), buffer, capacity); },
        LengthFits);
    return shortPath.empty() ? std::string(path) : Narrow(shortPath);
}

std::vector<char> Win32FileSystem::Drives() {
    std::vector<char> drives;
    const DWORD present = GetLogicalDrives();
    // Bit i stands for the letter 'a' plus i, so a mask of 0b1100 gives 'c' and 'd', in lower
    // case.
    for (int i = 0; i < 26; ++i)
        if (present & (1u << i)) drives.push_back(static_cast<char>('a' + i));
    return drives;
}

std::string Win32FileSystem::DriveCurrentDirectory(char drive) {
    // A bare "D:" resolves to the process's current folder on that drive; if the lookup gives
    // nothing, the drive's root "D:\" is used.
    const std::wstring relative{static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(drive))), L':'};
    const std::wstring full = GrowUntilFits(
        MAX_PATH,
        [&](wchar_t* buffer, std::uint32_t capacity) {
            return GetFullPathNameW(relative.c_str(), capacity, buffer, nullptr);
        },
        LengthFits);
    return full.empty() ? Narrow(relative + L"\\") : Narrow(full);
}

std::string Win32FileSystem::ToAnsi(std::string_view utf8) { return Utf8ToAnsi(utf8); }

std::string Win32FileSystem::FromAnsi(std::string_view ansi) { return AnsiToUtf8(ansi); }

}  // namespace kl::win32
