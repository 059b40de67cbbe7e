/*
 * Implements the platform file system with POSIX calls, so that code written against Windows paths
 * can stream real files on the host. Every path first goes through HostPath, which only turns
 * backslashes into slashes. Reads go through PosixInput, which either reads in order or maps a
 * page-aligned range into a PosixView. Writes go through PosixOutput. Both own their descriptor
 * through Descriptor, so it is closed when the file object is destroyed. Failures in opening,
 * reading, writing and mapping throw platform::SystemError with errno and its text, while the
 * entry queries and changes report failure as false, nullopt or -1.
 */
#include "PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "support/MemoryFileSystem.h"

namespace kl::bench {
namespace {

// Only the separators change, so "C:\\a\\b" becomes "C:/a/b", and "dir/old\\x" becomes
// "dir/old/x".
std::string HostPath(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// errno is saved before the message is built, because the string operations may call functions
// that change it.
[[noreturn]] void Fail(const std::string& what) {
    const int error = errno;
    throw platform::SystemError(static_cast<std::uint32_t>(error), what + ": " + std::strerror(error));
}

// One open descriptor, closed by its destructor.
class Descriptor {
public:
    // Copying is deleted, so each descriptor is closed exactly once.
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { ::close(fd_); }
    int Get() const { return fd_; }

private:
    int fd_;
};

// A mapped part of a file, unmapped by its destructor.
class PosixView : public platform::FileView {
public:
    // start_ and length_ describe the whole mapping, which begins on a page boundary; skip_ is how
    // far into it the caller's offset lies.
    PosixView(void* start, std::size_t length, std::size_t skip) : start_(start), length_(length), skip_(skip) {}
    PosixView(const PosixView&) = delete;
    PosixView& operator=(const PosixView&) = delete;
    ~PosixView() override {
        // An empty view holds no mapping, so there is nothing to unmap.
        if (length_ > 0) ::munmap(start_, length_);
    }
    std::span<const std::byte> Bytes() const override {
        return std::span(static_cast<const std::byte*>(start_), length_).subspan(skip_);
    }

private:
    void* start_;
    std::size_t length_, skip_;
};

class PosixInput : public platform::InputFile {
public:
    PosixInput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // The pages are read in at once, as the whole view is about to be
    // walked through.
    std::unique_ptr<platform::FileView> Map(std::uint64_t offset, std::size_t length) override {
        // An offset at or past the end gives an empty view and maps nothing.
        const std::uint64_t size = Size();
        if (offset >= size) return std::make_unique<PosixView>(nullptr, 0, 0);
        // mmap needs a page-aligned offset, so the mapping starts at the page holding offset and
        // skips the difference. With a 4096-byte page, offset 10000, length 5000 and size 20000:
        // start is 8192, mapped is 15000-8192=6808, skip is 1808, and Bytes yields 5000 bytes.
        const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        const std::uint64_t start = offset - offset % page;
        // A range that runs past the end is cut at the file size.
        const auto mapped = static_cast<std::size_t>(std::min<std::uint64_t>(size, offset + length) - start);
        void* view =
            ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_.Get(), static_cast<off_t>(start));
        if (view == MAP_FAILED) Fail("map " + path_);
        return std::make_unique<PosixView>(view, mapped, static_cast<std::size_t>(offset - start));
    }
    std::size_t Read(std::span<std::byte> buffer) override {
        for (;;) {
            // A read cut short by a signal is retried. A return of 0 means the end of the file.
            const ssize_t n = ::read(fd_.Get(), buffer.data(), buffer.size());
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) Fail("read " + path_);
        }
    }
    std::uint64_t Size() const override {
        struct stat st {};
        if (::fstat(fd_.Get(), &st) != 0) Fail("size of " + path_);
        return static_cast<std::uint64_t>(st.st_size);
    }

private:
    Descriptor fd_;
    std::string path_;
};

class PosixOutput : public platform::OutputFile {
public:
    PosixOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void Write(std::span<const std::byte> bytes) override {
        // write may take only part of the buffer, so the rest is sent again until all of it is
        // written. A zero return counts as a failure, because the loop would otherwise never end.
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Fail("write " + path_);
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
    }

private:
    Descriptor fd_;
    std::string path_;
};

bool IsA(std::string_view path, mode_t kind) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts as a file.
    return ::stat(HostPath(path).c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

std::vector<platform::FoundEntry> PosixFileSystem::Find(std::string_view mask) {
    std::vector<platform::FoundEntry> found;
    // The mask must hold a folder and a pattern separated by the last backslash. Without a
    // backslash, or when the folder cannot be opened, the result is empty.
    const std::size_t slash = mask.find_last_of('\\');
    if (slash == std::string_view::npos) return found;
    const std::string folder = HostPath(mask.substr(0, slash));
    const std::string_view pattern = mask.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        if (!test::MaskMatches(pattern, entry->d_name)) continue;
        struct stat st {};
        const std::string full = folder + "/" + entry->d_name;
        // Entries that vanish between readdir and stat are skipped. A directory is reported with
        // size 0.
        if (::stat(full.c_str(), &st) != 0) continue;
        const bool directory = S_ISDIR(st.st_mode);
        found.push_back({entry->d_name, directory ? platform::attr::Directory : platform::attr::Archive,
                         directory ? 0 : static_cast<std::uint64_t>(st.st_size)});
    }
    ::closedir(dir);
    return found;
}

bool PosixFileSystem::FileExists(std::string_view path) { return IsA(path, S_IFREG); }
bool PosixFileSystem::DirectoryExists(std::string_view path) { return IsA(path, S_IFDIR); }

bool PosixFileSystem::CreateDirectoryTree(std::string_view path) {
    const std::string p = HostPath(path);
    // Each prefix that ends before a slash is made in turn, then the whole path. For "/tmp/x"
    // these are "/tmp" and then "/tmp/x". Prefixes that already exist are passed over.
    for (std::size_t at = 1; at != std::string::npos;) {
        at = p.find('/', at + 1);
        const std::string part = p.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST when a file has the name, so the result is checked for being a
    // directory.
    return DirectoryExists(path);
}

bool PosixFileSystem::CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) {
    return CopyFileWithProgress(source, destination, failIfExists, nullptr).has_value();
}

std::optional<platform::EntryFacts> PosixFileSystem::CopyFileWithProgress(std::string_view source,
                                                                          std::string_view destination,
                                                                          bool failIfExists,
                                                                          const platform::CopyProgress& progress) {
    // With failIfExists set, an existing destination fails the copy before anything is opened.
    if (failIfExists && FileExists(destination)) return std::nullopt;
    try {
        // Any SystemError from opening, reading or writing becomes nullopt through the catch
        // below.
        const auto in = OpenRead(source);
        {
            // The inner block closes the destination before its facts are read.
            const auto out = CreateFile(destination);
            std::vector<std::byte> buffer(64 * 1024);
            std::uint64_t copied = 0;
            while (const std::size_t n = in->Read(buffer)) {
                out->Write(std::span(buffer).first(n));
                copied += n;
                if (progress) progress(copied, std::span(buffer).first(n));
            }
        }
        struct stat st {};
        // The destination's stat gives the link count, inode, size and modification time for the
        // facts.
        if (::stat(HostPath(destination).c_str(), &st) != 0) return std::nullopt;
        // The time of last change in the system's units of 100 ns.
        const auto lastWrite = static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 10000000u +
                               static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 100u;
        return platform::EntryFacts{AttributesOf(destination).value_or(0), static_cast<std::uint32_t>(st.st_nlink),
                                    st.st_ino, static_cast<std::uint64_t>(st.st_size), lastWrite};
    } catch (const platform::SystemError&) {
        return std::nullopt;
    }
}

bool PosixFileSystem::RemoveFile(std::string_view path) {
    // Only regular files are removed; a directory or a missing path gives false without a call to
    // unlink.
    return FileExists(path) && ::unlink(HostPath(path).c_str()) == 0;
}

std::optional<std::uint32_t> PosixFileSystem::AttributesOf(std::string_view path) {
    struct stat st {};
    // lstat looks at a link itself, so a link to a directory reads as Archive plus ReparsePoint.
    if (::lstat(HostPath(path).c_str(), &st) != 0) return std::nullopt;
    std::uint32_t attributes = S_ISDIR(st.st_mode) ? platform::attr::Directory : platform::attr::Archive;
    if (S_ISLNK(st.st_mode)) attributes |= platform::attr::ReparsePoint;
    if (!(st.st_mode & S_IWUSR)) attributes |= platform::attr::ReadOnly;
    return attributes;
}

bool PosixFileSystem::ChangeAttributes(std::string_view path, std::uint32_t attributes) {
    struct stat st {};
    const std::string p = HostPath(path);
    if (::stat(p.c_str(), &st) != 0) return false;
    const mode_t write = S_IWUSR | S_IWGRP | S_IWOTH;
    // Setting read-only clears all three write bits, while clearing it adds back only the owner's
    // bit: 0644 becomes 0444 and then 0644. The mask 07777 keeps only permission bits for chmod.
    const mode_t mode = (attributes & platform::attr::ReadOnly) ? (st.st_mode & ~write) : (st.st_mode | S_IWUSR);
    return ::chmod(p.c_str(), mode & 07777) == 0;
}

bool PosixFileSystem::RemoveEmptyDirectory(std::string_view path) { return ::rmdir(HostPath(path).c_str()) == 0; }

bool PosixFileSystem::MoveTo(std::string_view from, std::string_view to) {
    struct stat st {};
    const std::string target = HostPath(to);
    // rename would silently replace an existing target, so any entry at the target, even a
    // dangling link, makes the move fail.
    if (::lstat(target.c_str(), &st) == 0) return false;
    return ::rename(HostPath(from).c_str(), target.c_str()) == 0;
}

std::unique_ptr<platform::InputFile> PosixFileSystem::OpenRead(std::string_view path) {
    const std::string p = HostPath(path);
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open " + p);
    // The descriptor is wrapped before the check, so it is closed when the exception below leaves.
    auto file = std::make_unique<PosixInput>(fd, p);
    if (!FileExists(path)) throw platform::SystemError(EISDIR, "open " + p + ": not a file");
    return file;
}

std::unique_ptr<platform::OutputFile> PosixFileSystem::CreateFile(std::string_view path) {
    const std::string p = HostPath(path);
    // An existing file is truncated. The 0666 mode is reduced by the process umask.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) Fail("create " + p);
    return std::make_unique<PosixOutput>(fd, p);
}

std::unique_ptr<platform::OutputFile> PosixFileSystem::CreateNewFile(std::string_view path) {
    const std::string p = HostPath(path);
    // O_EXCL makes this fail when anything exists at the path.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail("create " + p);
    return std::make_unique<PosixOutput>(fd, p);
}

std::unique_ptr<platform::HeldEntry> PosixFileSystem::OpenForRemoval(std::string_view path) {
    throw std::logic_error("the benchmarks remove nothing: " + std::string(path));
}

std::int64_t PosixFileSystem::FreeBytes(std::string_view path) {
    struct statvfs st {};
    if (::statvfs(HostPath(path).c_str(), &st) != 0) return -1;
    // Blocks free to an unprivileged user times the fragment size. The result is -1 when the path
    // cannot be examined.
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

}  // namespace kl::bench
