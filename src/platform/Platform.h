// The seam between the setup program and the machine it runs on.
//
// Every system call the program makes has one home here. The portable core
// (lang, config, wizard, install, registration, migration, guard) talks to the
// machine only through these interfaces and never includes <windows.h>. Two
// machines implement them: the real one (platform/win32) and an in-memory one
// for tests (tests/support).
//
// Text crossing the seam is UTF-8. The real machine converts to UTF-16 for the
// W functions, and 8-bit ANSI files (profile files, install.log, .url files)
// through the system's ANSI code page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kl::platform {

// A failure the calling step does not handle: a registry or file error
// carrying the system's own message. The event dispatcher shows it.
class SystemError : public std::runtime_error {
public:
    SystemError(std::uint32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
    std::uint32_t Code() const { return code_; }

private:
    std::uint32_t code_;
};

// ---------------------------------------------------------------- registry

enum class RegRoot { LocalMachine, CurrentUser, ClassesRoot };

// Types of registry values, as the system numbers them.
namespace regtype {
inline constexpr std::uint32_t String = 1;  // REG_SZ
inline constexpr std::uint32_t Dword = 4;   // REG_DWORD
}  // namespace regtype

// A value as the machine stores it: its type and its bytes. What was there
// before a change is kept in this form, so that it can be put back exactly,
// whatever its type.
struct RegValue {
    std::uint32_t type = 0;
    std::vector<std::byte> data;

    bool operator==(const RegValue&) const = default;
};

class Registry {
public:
    virtual ~Registry() = default;
    // The string value `name` of `key`; empty when the key or value cannot
    // be read. Opens the key for reading without creating it. An empty
    // `name` is the key's default value.
    virtual std::optional<std::string> ReadString(RegRoot root, std::string_view key, std::string_view name) = 0;
    // Creates the key (with its parents) when missing and writes a string
    // value. Throws SystemError when the key cannot be opened or written.
    virtual void WriteString(RegRoot root, std::string_view key, std::string_view name, std::string_view data) = 0;
    // Deletes one value; false when the key or the value was not there.
    virtual bool DeleteValue(RegRoot root, std::string_view key, std::string_view name) = 0;
    virtual bool KeyExists(RegRoot root, std::string_view key) = 0;
    // Deletes a key and everything below it; false when it was not there.
    virtual bool DeleteKeyTree(RegRoot root, std::string_view key) = 0;
    // Deletes the key only when it holds neither sub-keys nor values; false
    // when it is not there, not empty or cannot be deleted.
    virtual bool DeleteEmptyKey(RegRoot root, std::string_view key) = 0;

    // A DWORD value; no value when the key or value is missing or the value
    // is of another type.
    virtual std::optional<std::uint32_t> ReadDword(RegRoot root, std::string_view key, std::string_view name) = 0;
    // Creates the key when missing and writes a DWORD value; throws
    // SystemError when it cannot.
    virtual void WriteDword(RegRoot root, std::string_view key, std::string_view name, std::uint32_t data) = 0;
    // A value of any type, as stored; no value when missing.
    virtual std::optional<RegValue> ReadValue(RegRoot root, std::string_view key, std::string_view name) = 0;
    // The names of the keys directly below `key`, as the registry spells
    // them; empty when the key is missing or cannot be read.
    virtual std::vector<std::string> SubKeyNames(RegRoot root, std::string_view key) = 0;
    // The names of the values of `key`, as the registry spells them, the
    // default value as the empty name; empty when the key is missing or
    // cannot be read.
    virtual std::vector<std::string> ValueNames(RegRoot root, std::string_view key) = 0;
    // Creates the key when missing and writes the value as given; throws
    // SystemError when it cannot.
    virtual void WriteValue(RegRoot root, std::string_view key, std::string_view name, const RegValue& value) = 0;
};

// ---------------------------------------------------------------- profile files

// One entry of a profile section, in file order.
struct ProfileEntry {
    std::string key;
    std::string value;
};

// Windows profile files (INI): the medium's setup.ini, install scripts and
// language files, read the way the system reads them; and win.ini.
class Profiles {
public:
    virtual ~Profiles() = default;
    // The value of `key` in `section` of the profile file `path`, blanks
    // and one pair of enclosing quotes removed; `fallback` when the file,
    // section or key is missing. Names match without regard to letter case.
    virtual std::string ReadString(std::string_view path, std::string_view section, std::string_view key,
                                   std::string_view fallback) = 0;
    // The entries of `section` in file order (split at the first "="); a
    // line without "=" is an entry with an empty value. Empty when the file
    // or the section is missing.
    virtual std::vector<ProfileEntry> ReadSection(std::string_view path, std::string_view section) = 0;
    // win.ini, through the system's profile functions.
    virtual std::string ReadWinIni(std::string_view section, std::string_view key, std::string_view fallback) = 0;
    // 0 on success, else the system's error code.
    virtual std::uint32_t WriteWinIni(std::string_view section, std::string_view key, std::string_view value) = 0;
    // Removes the key from its section of win.ini; 0 on success (a missing
    // key included), else the system's error code.
    virtual std::uint32_t DeleteWinIni(std::string_view section, std::string_view key) = 0;
    // Removes the section from win.ini when no key is left in it; 0 on
    // success (a section that still holds keys, and stays, or a missing
    // one included), else the system's error code.
    virtual std::uint32_t DeleteEmptyWinIniSection(std::string_view section) = 0;
    // The entries of a win.ini section in file order, split as ReadSection
    // splits them; no value when win.ini has no such section (an emptied
    // section is still there).
    virtual std::optional<std::vector<ProfileEntry>> ReadWinIniSection(std::string_view section) = 0;
    // Removes a whole win.ini section, its header included; 0 on success (a
    // missing section included), else the system's error code.
    virtual std::uint32_t DeleteWinIniSection(std::string_view section) = 0;
};

// ---------------------------------------------------------------- files

namespace attr {
inline constexpr std::uint32_t ReadOnly = 0x01;
inline constexpr std::uint32_t Hidden = 0x02;
inline constexpr std::uint32_t System = 0x04;
inline constexpr std::uint32_t Directory = 0x10;
inline constexpr std::uint32_t Archive = 0x20;
inline constexpr std::uint32_t ReparsePoint = 0x400;  // a link or junction
}  // namespace attr

struct FoundEntry {
    std::string name;  // the entry's name, without its folder
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
};

// Part of a file mapped into memory, read-only; unmapped by its destructor.
class FileView {
public:
    virtual ~FileView() = default;
    virtual std::span<const std::byte> Bytes() const = 0;
};

// A file open for reading, released by its destructor.
class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to `buffer.size()` bytes; returns how many were read, 0 at
    // the end. Throws SystemError on a read error.
    virtual std::size_t Read(std::span<std::byte> buffer) = 0;
    virtual std::uint64_t Size() const = 0;
    // The bytes from an offset on, at most a length of them (fewer at the
    // end of the file), mapped into memory: they are read straight from the
    // system's cache, never copied into a buffer of ours. Any offset will
    // do. Null for a file that cannot be mapped: it is then to be read.
    // Throws SystemError when the mapping fails.
    virtual std::unique_ptr<FileView> Map(std::uint64_t /*offset*/, std::size_t /*length*/) { return nullptr; }
};

// What the handle of a file or folder says of it.
struct EntryFacts {
    std::uint32_t attributes = 0;
    std::uint32_t links = 1;  // the file's names: more than one for a file with hard links
    std::uint64_t id = 0;     // the file's number on its drive, the same under every name
    std::uint64_t size = 0;
    std::uint64_t lastWrite = 0;  // the time of its last change, in the system's units
};

// A file or folder held open for its removal. It was opened without
// following a link or junction in its place: what it holds is the entry
// itself, never what a link leads to. While it is held nobody else can
// rename or remove it, so what its facts said still holds when it is
// removed through it. Released by its destructor.
class HeldEntry {
public:
    virtual ~HeldEntry() = default;
    virtual EntryFacts Facts() = 0;
    // The names of a folder's entries, without "." and ".."; empty for a
    // file or a link.
    virtual std::vector<std::string> Names() = 0;
    // An entry of this folder, opened relative to it the same way, so that
    // no path is resolved again; null when there is none, it cannot be
    // opened, or this is no folder.
    virtual std::unique_ptr<HeldEntry> OpenChild(std::string_view name) = 0;
    // Sets the entry's attributes; false when it cannot.
    virtual bool SetAttributes(std::uint32_t attributes) = 0;
    // Removes the entry held: a folder only when it is empty, a file only
    // when it is not read-only. False when it stays. The entry is released
    // either way.
    virtual bool Remove() = 0;
};

// A file open for writing, released (and flushed) by its destructor.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    // Writes every byte or throws SystemError.
    virtual void Write(std::span<const std::byte> bytes) = 0;
};

// Told after each piece of a copy how many bytes of the file are copied so
// far, and the piece itself as it was read from the source, so that a
// reader of the copy needs no second pass over the file.
using CopyProgress = std::function<void(std::uint64_t copied, std::span<const std::byte> piece)>;

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Entries matching a mask such as "C:\dir\*.lng", of all attributes, in
    // the order the file system returns them; "." and ".." included when
    // the mask matches them. Empty when nothing matches.
    virtual std::vector<FoundEntry> Find(std::string_view mask) = 0;
    // True for an existing file (not a folder).
    virtual bool FileExists(std::string_view path) = 0;
    virtual bool DirectoryExists(std::string_view path) = 0;
    // Creates the folder and every missing parent; false on failure.
    virtual bool CreateDirectoryTree(std::string_view path) = 0;
    // A file copy by the system's rules: the copy takes the source's
    // attributes and time of last change; false on failure (a read-only or
    // hidden destination refuses). With `failIfExists` an existing
    // destination refuses too.
    virtual bool CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) = 0;
    // The same copy, telling `progress` how far it got as it goes. What the
    // handle it wrote through says of the copy (the same facts that
    // OpenForRemoval's entry would tell, without opening it again); no value
    // when the copy failed.
    virtual std::optional<EntryFacts> CopyFileWithProgress(std::string_view source, std::string_view destination,
                                                           bool failIfExists, const CopyProgress& progress) = 0;
    virtual bool RemoveFile(std::string_view path) = 0;
    // The attributes of a file or folder; no value when it does not exist.
    virtual std::optional<std::uint32_t> AttributesOf(std::string_view path) = 0;
    // Sets a file's attributes; false when it cannot.
    virtual bool ChangeAttributes(std::string_view path, std::uint32_t attributes) = 0;
    // Removes a folder that is empty; false when it is not empty, missing or
    // cannot be removed.
    virtual bool RemoveEmptyDirectory(std::string_view path) = 0;
    // Moves a file or folder to another name on the same drive, bytes,
    // attributes and times unchanged; false when the destination exists or
    // the move cannot be done.
    virtual bool MoveTo(std::string_view from, std::string_view to) = 0;
    // Has the system remove the file when Windows next starts, for a file
    // that cannot be removed now; false when that cannot be arranged.
    virtual bool RemoveAtRestart(std::string_view path) = 0;
    // Opens for reading; throws SystemError when it cannot.
    virtual std::unique_ptr<InputFile> OpenRead(std::string_view path) = 0;
    // Creates or truncates; throws SystemError when it cannot.
    virtual std::unique_ptr<OutputFile> CreateFile(std::string_view path) = 0;
    // Creates a file that is not there yet; throws SystemError when the
    // name is taken, by a file, a folder or a link, or cannot be created.
    virtual std::unique_ptr<OutputFile> CreateNewFile(std::string_view path) = 0;
    // Opens a file or folder for its removal, without following a link or
    // junction at the path's last element; null when nothing is there or it
    // cannot be opened (held open by a program that shares it with nobody).
    virtual std::unique_ptr<HeldEntry> OpenForRemoval(std::string_view path) = 0;
    // Free bytes on the drive of `path`; -1 when it cannot be determined.
    virtual std::int64_t FreeBytes(std::string_view path) = 0;
    // The short (8.3) form of an existing path; the path itself when the
    // system has none.
    virtual std::string ShortPath(std::string_view path) = 0;
    // Drive letters present, lower case, in order ("c", "d"...).
    virtual std::vector<char> Drives() = 0;
    // The current folder of a drive (its root when none was set), e.g. "D:\".
    virtual std::string DriveCurrentDirectory(char drive) = 0;
    // `utf8` in the system's ANSI code page: the 8-bit form in which the
    // product's data files hold texts such as folder paths. A character the
    // code page lacks becomes "?".
    virtual std::string ToAnsi(std::string_view utf8) = 0;
    // The other way: 8-bit text of the system's ANSI code page, such as a
    // plain-text file of the medium, as UTF-8.
    virtual std::string FromAnsi(std::string_view ansi) = 0;
    // True when another program holds the file open so that it can be
    // neither written nor removed now (a sharing violation): a file in use.
    // False for a file that is free, missing or refused for another reason.
    virtual bool InUse(std::string_view path) = 0;
    // Has the system move `from` over `to` when Windows next starts, before
    // any program can hold `to` again; both in the same folder. The
    // arrangements for the next start are carried out in the order they
    // were made. False when it cannot be arranged.
    virtual bool ReplaceAtRestart(std::string_view from, std::string_view to) = 0;
    // Takes back what RemoveAtRestart or ReplaceAtRestart arranged for
    // `from`; false when nothing was arranged for it or it cannot be taken
    // back.
    virtual bool CancelAtRestart(std::string_view from) = 0;
};

// ---------------------------------------------------------------- shell

struct ShortcutTarget {
    std::string linkPath;    // the .lnk file to write
    std::string target;      // file the shortcut opens
    std::string arguments;   // may be empty
    std::string workingDir;  // may be empty
    std::string description;
};

class Shell {
public:
    virtual ~Shell() = default;
    // SHGetFolderPathA from SHFOLDER.DLL (loaded from the system folder).
    // No value when the library or its entry point is missing; the empty
    // text when the call fails.
    virtual std::optional<std::string> FolderFromShFolder(int csidl) = 0;
    // The shell's item list of the folder, turned into a path; the empty
    // text when either call fails.
    virtual std::string FolderFromItemList(int csidl) = 0;
    // Writes a shell link through the shell-link service; false on failure.
    virtual bool CreateShortcut(const ShortcutTarget& link) = 0;
    // Reads a shell link back through the shell-link service: what it
    // opens, with its arguments, working folder and description. No value
    // when the file is missing or is no shell link.
    virtual std::optional<ShortcutTarget> ReadShortcut(std::string_view linkPath) = 0;
    // ShellExecute with the default verb and a normal window; false when
    // the shell refuses.
    virtual bool Open(std::string_view file, std::string_view parameters, std::string_view directory) = 0;
};

// ---------------------------------------------------------------- libraries

// A picture in memory: `pixels` holds width * height colour values, rows
// top-down, each a Windows colour value (red in the lowest byte).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A loaded library, released by its destructor.
class Library {
public:
    virtual ~Library() = default;
    // String resource `id`; no value when the library lacks it.
    virtual std::optional<std::string> StringResource(unsigned id) = 0;
    // Named bitmap resource; no value when the library lacks it.
    virtual std::optional<Bitmap> BitmapResource(std::string_view name) = 0;
    virtual bool HasEntry(std::string_view name) = 0;
    // Calls an exported function of the standard call convention whose
    // arguments and result are all 32 bits wide (pointers included). No
    // value when the entry point is missing.
    virtual std::optional<std::int32_t> Call(std::string_view entry, std::span<const std::intptr_t> arguments) = 0;
};

class Libraries {
public:
    virtual ~Libraries() = default;
    // Loads a library by its full path; null when it cannot be loaded.
    virtual std::unique_ptr<Library> Load(std::string_view path) = 0;
};

// ---------------------------------------------------------------- system

using Sha256Digest = std::array<std::uint8_t, 32>;

// A SHA-256 hash of bytes given piece by piece, released by its destructor.
class Sha256 {
public:
    virtual ~Sha256() = default;
    // Adds the next bytes of the message.
    virtual void Add(std::span<const std::byte> bytes) = 0;
    // The digest of every byte added; nothing may be added after.
    virtual Sha256Digest Finish() = 0;
};

struct SpoolerAnswer {
    bool ok = false;
    std::string folder;       // when ok
    std::uint32_t error = 0;  // the system's last-error code when not ok
};

struct LocalTime {
    int year, month, day, hour, minute, second;
};

class System {
public:
    virtual ~System() = default;
    // Full path of the running program.
    virtual std::string ProgramPath() = 0;
    virtual std::string SystemDirectory() = 0;
    // The user's folder for temporary files, without a trailing backslash.
    virtual std::string TempFolder() = 0;
    // GetPrinterDriverDirectory for the local machine and environment.
    virtual SpoolerAnswer PrinterDriverDirectory() = 0;
    virtual LocalTime Now() = 0;
    // The clock formatted by the regional settings.
    virtual std::string FormatLongTime(const LocalTime& time) = 0;
    virtual std::string FormatShortDate(const LocalTime& time) = 0;
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    // Dots per inch of the screen, which the backdrop's pictures are drawn for.
    virtual int ScreenDpi() = 0;
    // A new SHA-256 hash.
    virtual std::unique_ptr<Sha256> StartSha256() = 0;
    // Whether `signature`, a detached PKCS#7 signature in DER, signs
    // `content` with the key of the signer's certificate it carries
    // (crypt32's CryptVerifyDetachedMessageSignature). Who the signer is, and
    // whether anyone trusts that certificate, is not asked.
    virtual bool VerifyDetachedSignature(std::span<const std::byte> content, std::span<const std::byte> signature) = 0;
};

// ---------------------------------------------------------------- processes and windows

struct ProcessEntry {
    std::uint32_t id = 0;
    std::string exeName;
};

struct TopWindow {
    std::uintptr_t handle = 0;
    std::string className;
    std::string title;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Snapshot of the running processes through the tool-help functions;
    // no value when those functions are not available.
    virtual std::optional<std::vector<ProcessEntry>> Processes() = 0;
    // Every top-level window, in the order EnumWindows reports them.
    virtual std::vector<TopWindow> TopWindows() = 0;
    virtual bool WindowExists(std::uintptr_t handle) = 0;
    virtual void BringToFront(std::uintptr_t handle) = 0;
    // Sends WM_CLOSE and waits for the window to handle it; a program that
    // has stopped answering is waited for ten seconds at most.
    virtual void AskToClose(std::uintptr_t handle) = 0;
};

// ---------------------------------------------------------------- dialogs

enum class DialogType { Warning, Error, Information, Confirmation };

struct DialogButton {
    std::string caption;  // "&" marks the accelerator
    int result;           // the modal result when pressed
};

inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal message dialog over the active window and returns the
    // result of the pressed button.
    virtual int ShowMessage(DialogType type, std::string_view title, std::string_view text,
                            std::span<const DialogButton> buttons) = 0;
};

// ---------------------------------------------------------------- the machine

// One machine: everything the program may touch.
struct Machine {
    Registry& registry;
    Profiles& profiles;
    FileSystem& files;
    Shell& shell;
    Libraries& libraries;
    System& system;
    Desktop& desktop;
    Dialogs& dialogs;
};

}  // namespace kl::platform
