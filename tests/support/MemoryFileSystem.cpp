/*
 * Implements the platform file-system interface in memory for tests. Every entry lives in one
 * sorted map from a lower-case, backslash-separated key to a Node holding the path as written, the
 * directory flag, attributes, bytes, change count, id and junction target, so the children of an
 * entry are the keys that start with its key plus a backslash. Hard links are nodes that share an
 * id; writes and attribute changes reach every name with that id. Setup calls such as Lock, Deny,
 * FailOpen, read and write counters and BeforeOpeningForRemoval decide which later platform calls
 * fail. Removals and replacements due at restart wait in a list until Restart applies them.
 */
#include "MemoryFileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "CodePage.h"
#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::test {

using platform::SystemError;

namespace {
// These are Win32 error numbers of the same meaning, carried by the SystemError exceptions thrown
// below.
constexpr std::uint32_t kErrorFileNotFound = 2;
constexpr std::uint32_t kErrorPathNotFound = 3;
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorReadFault = 30;
constexpr std::uint32_t kErrorSharingViolation = 32;
constexpr const char* kSharingViolation =
    "The process cannot access the file because it is being used by another process.";
constexpr std::uint32_t kErrorWriteFault = 29;
constexpr std::uint32_t kErrorFileExists = 80;

// For example, "C:\a\b.txt" gives "b.txt"; a path with no backslash is returned whole.
std::string_view BaseName(std::string_view path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The dot is excluded as well, so stem and extension are checked separately and a second dot makes
// a name long.
bool IsShortNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x80 && !std::strchr("\"*+,/:;<=>?[\\]|.", c);
}

// A name that is an 8.3 name already: up to eight characters, then
// optionally a dot and up to three; no blanks or characters 8.3 names lack.
bool IsShortName(std::string_view name) {
    // The name is split at its first dot: "a.b.c" has the extension "b.c", whose dot fails the
    // character check.
    const auto dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (stem.empty() || stem.size() > 8 || ext.size() > 3) return false;
    // A trailing dot, as in "name.", is not an 8.3 name.
    if (dot != std::string_view::npos && ext.empty()) return false;
    return std::all_of(stem.begin(), stem.end(), IsShortNameChar) &&
           std::all_of(ext.begin(), ext.end(), IsShortNameChar);
}

// The upper-case characters of `part` that an 8.3 name may hold, at most `limit`.
std::string ShortPart(std::string_view part, std::size_t limit) {
    // Disallowed characters are dropped, not replaced: "my file" with a limit of 6 gives "MYFILE".
    std::string out;
    for (char c : part)
        if (out.size() < limit && IsShortNameChar(c))
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The stem and extension of a generated short name, before its "~N".
std::pair<std::string, std::string> ShortNameBase(std::string_view name) {
    // Splits at the last dot, unlike IsShortName: "report.final.txt" gives the stem "REPORT" (the
    // inner dot is dropped and the stem is cut to six) and the extension "TXT".
    const auto dot = name.find_last_of('.');
    std::string stem = ShortPart(name.substr(0, dot), 6);
    // A stem with no usable characters, such as one made only of non-ASCII characters, becomes
    // "_".
    if (stem.empty()) stem = "_";
    const std::string ext = dot == std::string_view::npos ? std::string() : ShortPart(name.substr(dot + 1), 3);
    return {stem, ext};
}
// Bytes as readable text: printable ASCII as it is, any other byte as \xNN.
std::string Shown(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        // Backslash is escaped too, so every "\x" in the output starts an escape.
        if (u >= 0x20 && u < 0x7F && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            // Eight bytes hold "\xNN" and its terminating null.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) { return text::NameMatches(mask, name); }

// The bytes of a file as they were when it was opened; a view keeps them
// for as long as it lives, as a view of a real file outlives its handle.
class MemoryFileSystem::Reader : public platform::InputFile {
public:
    // The reader owns a copy of the bytes, so later writes to the file do not change what it
    // reads.
    Reader(MemoryFileSystem& fs, std::string bytes)
        : fs_(fs), bytes_(std::make_shared<const std::string>(std::move(bytes))) {}
    std::size_t Read(std::span<std::byte> buffer) override {
        // The count comes first, so a failure set up for this read throws before any byte is
        // copied or at_ moves.
        fs_.CountRead();
        // at_ never passes the size, so the subtraction cannot wrap; at the end of the file it
        // returns 0.
        const std::size_t n = std::min(buffer.size(), bytes_->size() - at_);
        std::memcpy(buffer.data(), bytes_->data() + at_, n);
        at_ += n;
        return n;
    }
    std::uint64_t Size() const override { return bytes_->size(); }
    // A mapping counts as a read: a failure set up for the next read fails it.
    std::unique_ptr<platform::FileView> Map(std::uint64_t offset, std::size_t length) override {
        fs_.CountRead();
        // Offset and length are both clamped to the file: with 100 bytes and offset 150 the view
        // starts at 100 and has length 0.
        const std::size_t from = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_->size()));
        return std::make_unique<View>(bytes_, from, std::min(length, bytes_->size() - from));
    }

private:
    // A view shares ownership of the bytes, so Bytes stays valid after the reader is destroyed.
    class View : public platform::FileView {
    public:
        View(std::shared_ptr<const std::string> bytes, std::size_t from, std::size_t length)
            : bytes_(std::move(bytes)), from_(from), length_(length) {}
        std::span<const std::byte> Bytes() const override {
            return std::as_bytes(std::span(*bytes_)).subspan(from_, length_);
        }

    private:
        std::shared_ptr<const std::string> bytes_;
        std::size_t from_, length_;
    };

    MemoryFileSystem& fs_;
    std::shared_ptr<const std::string> bytes_;
    std::size_t at_ = 0;
};

class MemoryFileSystem::Writer : public platform::OutputFile {
public:
    // The writer keeps the key rather than a node pointer, because the entry may be replaced or
    // erased while the file is open; it looks the key up again on each write.
    Writer(MemoryFileSystem& fs, std::string key) : fs_(fs), key_(std::move(key)) {}
    void Write(std::span<const std::byte> bytes) override {
        fs_.CountWrite();
        auto it = fs_.nodes_.find(key_);
        if (it == fs_.nodes_.end()) throw SystemError(kErrorWriteFault, "The file was removed while open.");
        // Appends to every name that shares the id, so hard links stay identical. Bumping changes
        // lets FactsOf report that the file was modified.
        for (Node* name : fs_.NamesOf(it->second.id)) {
            name->bytes.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            ++name->changes;
        }
    }

private:
    MemoryFileSystem& fs_;
    std::string key_;
};

class MemoryFileSystem::Held : public platform::HeldEntry {
public:
    // While the key is in held_, HeldAtOrBelow makes copies, creates, removals and moves at or
    // below it fail.
    Held(MemoryFileSystem& fs, std::string key) : fs_(fs), key_(std::move(key)) { fs_.held_.insert(key_); }
    ~Held() override { Release(); }

    // map::at throws out_of_range if the entry has meanwhile been removed through another call.
    platform::EntryFacts Facts() override { return fs_.FactsOf(fs_.nodes_.at(key_)); }

    std::vector<std::string> Names() override {
        std::vector<std::string> names;
        const Node& node = fs_.nodes_.at(key_);
        // A file or a junction lists nothing; a junction is not followed.
        if (!node.directory || !node.target.empty()) return names;
        // Scans the whole map; comparing ParentKey keeps only direct children.
        for (const auto& [key, child] : fs_.nodes_)
            if (key != key_ && ParentKey(key) == key_) names.emplace_back(BaseName(child.path));
        return names;
    }

    std::unique_ptr<platform::HeldEntry> OpenChild(std::string_view name) override {
        const Node& node = fs_.nodes_.at(key_);
        if (!node.directory || !node.target.empty()) return nullptr;
        // The child key is built lower-case and passes through Hold, so removal hooks, locks and
        // denials apply to children too. Hold does not resolve short names.
        return fs_.Hold(key_ + "\\" + text::ToLower(name));
    }

    bool SetAttributes(std::uint32_t attributes) override {
        Node& node = fs_.nodes_.at(key_);
        // A folder changes only itself, while a file changes every hard-link name. The Directory
        // bit always follows the node's kind, whatever bits are requested.
        for (Node* name : node.directory ? std::vector<Node*>{&node} : fs_.NamesOf(node.id))
            name->attributes =
                (attributes & ~platform::attr::Directory) | (node.directory ? platform::attr::Directory : 0);
        return true;
    }

    bool Remove() override {
        const Node& node = fs_.nodes_.at(key_);
        // Keys never end in a backslash, so the first key after key + "\" is the first child if
        // one exists.
        const auto child = fs_.nodes_.upper_bound(key_ + "\\");
        const bool hasChildren = child != fs_.nodes_.end() && child->first.starts_with(key_ + "\\");
        // A folder is removable only when it is empty. A file is blocked by read-only, a lock or a
        // denial; its own hold is not counted.
        const bool removable = node.directory ? !hasChildren
                                              : !(node.attributes & platform::attr::ReadOnly) &&
                                                    !fs_.locked_.count(key_) && !fs_.denied_.count(key_);
        // The hold ends even when removal fails, so the entry becomes free again either way.
        Release();
        if (removable) fs_.nodes_.erase(key_);
        return removable;
    }

private:
    // The flag keeps the destructor from erasing a second time after Remove has already released
    // the hold.
    void Release() {
        if (released_) return;
        released_ = true;
        fs_.held_.erase(fs_.held_.find(key_));
    }

    MemoryFileSystem& fs_;
    std::string key_;
    bool released_ = false;
};

// Every machine starts with drive C.
MemoryFileSystem::MemoryFileSystem() { AddDrive('c'); }

platform::EntryFacts MemoryFileSystem::FactsOf(const Node& node) {
    // A file's link count is the number of names sharing its id; a folder always reports 1.
    const auto links = static_cast<std::uint32_t>(node.directory ? 1 : NamesOf(node.id).size());
    return {node.attributes | (node.directory ? platform::attr::Directory : 0u), links, node.id, node.bytes.size(),
            node.changes};
}

MemoryFileSystem::Node& MemoryFileSystem::Put(const std::string& key, Node node) {
    // Every Put issues a fresh id, so writing a new node over a hard-linked name detaches that
    // name from the other names.
    node.id = ++lastId_;
    return nodes_.insert_or_assign(key, std::move(node)).first->second;
}

// A linear scan of all entries.
std::vector<MemoryFileSystem::Node*> MemoryFileSystem::NamesOf(std::uint64_t id) {
    std::vector<Node*> names;
    for (auto& [key, node] : nodes_)
        if (node.id == id) names.push_back(&node);
    return names;
}

bool MemoryFileSystem::HeldAtOrBelow(const std::string& key) const {
    // Example: with "c:\a\f" held, a key of "c:\a" finds "c:\a\f" through lower_bound, which
    // starts with "c:\a\", so the result is true.
    const auto it = held_.lower_bound(key);
    return it != held_.end() && (*it == key || it->starts_with(key + "\\"));
}

std::unique_ptr<platform::HeldEntry> MemoryFileSystem::Hold(const std::string& key) {
    // The hook is moved out and erased before it runs, so it fires once and may itself change the
    // map or register hooks.
    if (const auto change = beforeOpening_.find(key); change != beforeOpening_.end()) {
        const std::function<void()> run = std::move(change->second);
        beforeOpening_.erase(change);
        run();
    }
    // A missing, locked or denied entry gives nullptr rather than an exception.
    if (!nodes_.count(key) || locked_.count(key) || denied_.count(key)) return nullptr;
    return std::make_unique<Held>(*this, key);
}

std::string MemoryFileSystem::Key(std::string_view path) {
    // Example: "C:/Dir/" becomes "c:\dir", and "C:\" becomes "c:", because trailing backslashes
    // are stripped down to two characters.
    std::string key = text::ToLower(path);
    std::replace(key.begin(), key.end(), '/', '\\');
    while (key.size() > 2 && key.back() == '\\') key.pop_back();
    if (key.size() == 3 && key[1] == ':') key.pop_back();
    return key;
}

std::string MemoryFileSystem::ParentKey(const std::string& key) {
    const auto slash = key.find_last_of('\\');
    // A drive key such as "c:" has no backslash, so its parent is empty.
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

std::string MemoryFileSystem::ShortName(const std::string& key) const {
    // A name that is already 8.3 is returned as written, case included.
    const std::string_view name = BaseName(nodes_.at(key).path);
    if (IsShortName(name)) return std::string(name);
    // Numbered among the siblings whose names give the same stem and
    // extension, in the order of their keys.
    const auto base = ShortNameBase(name);
    const std::string parent = ParentKey(key);
    int number = 0;
    for (const auto& [otherKey, other] : nodes_) {
        // Counts siblings in key order up to and including this entry: "longname1.txt" and
        // "longname2.txt" both give LONGNA and TXT, so they become LONGNA~1.TXT and LONGNA~2.TXT.
        if (otherKey == parent || ParentKey(otherKey) != parent) continue;
        const std::string_view otherName = BaseName(other.path);
        if (!IsShortName(otherName) && ShortNameBase(otherName) == base) ++number;
        if (otherKey == key) break;
    }
    return base.first + "~" + std::to_string(number) + (base.second.empty() ? "" : "." + base.second);
}

std::string MemoryFileSystem::Resolve(std::string_view path) const {
    // An exact key needs no walk, which keeps the common case cheap.
    const std::string key = Key(path);
    if (nodes_.count(key)) return key;
    // Part by part from the drive: a part that is no entry's name may be
    // the short name of one.
    auto slash = key.find('\\');
    // The walk starts from the drive part, such as "c:".
    std::string resolved = key.substr(0, slash);
    while (slash != std::string::npos) {
        const auto next = key.find('\\', slash + 1);
        const std::string part =
            key.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        slash = next;
        std::string found = resolved + "\\" + part;
        // If no entry has this part as its name, the first child whose short name matches is
        // taken: "progra~1" finds the child whose ShortName is "PROGRA~1".
        if (!nodes_.count(found)) {
            for (const auto& [childKey, child] : nodes_)
                if (ParentKey(childKey) == resolved && childKey != resolved &&
                    text::ToLower(ShortName(childKey)) == part) {
                    found = childKey;
                    break;
                }
        }
        const auto junction = nodes_.find(found);
        // Junctions are followed only for inner parts. The last part stays the junction itself, so
        // removing or inspecting the path acts on the junction and not on its target.
        const bool last = slash == std::string::npos;
        // A part that matches nothing is kept as is, so the result names no entry and Lookup
        // returns null.
        resolved =
            !last && junction != nodes_.end() && !junction->second.target.empty() ? junction->second.target : found;
    }
    return resolved;
}

MemoryFileSystem::Node* MemoryFileSystem::Lookup(std::string_view path) {
    // The pointer stays valid until that entry is erased or replaced.
    auto it = nodes_.find(Resolve(path));
    return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node* MemoryFileSystem::Lookup(std::string_view path) const {
    auto it = nodes_.find(Resolve(path));
    return it == nodes_.end() ? nullptr : &it->second;
}

bool MemoryFileSystem::ParentExists(const std::string& key) const {
    // The parent must exist and be a folder; a file as parent fails.
    auto it = nodes_.find(ParentKey(key));
    return it != nodes_.end() && it->second.directory;
}

void MemoryFileSystem::CountRead() {
    // Reads and mappings from all readers share one counter, so only the read whose number equals
    // failRead_ throws. For example, with failRead_ set to 3 the third read fails.
    if (++reads_ == failRead_) throw SystemError(kErrorReadFault, "The system cannot read from the specified device.");
}

void MemoryFileSystem::CountWrite() {
    if (++writes_ == failWrite_)
        throw SystemError(kErrorWriteFault, "The system cannot write to the specified device.");
}

void MemoryFileSystem::AddDrive(char letter, std::int64_t freeBytes) {
    // Drives are keyed by lower-case letter. The root node keeps "C:\" as its written path under
    // the key "c:".
    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    freeBytes_[drive] = freeBytes;
    const std::string root{static_cast<char>(std::toupper(static_cast<unsigned char>(letter))), ':'};
    Put(Key(root), Node{root + "\\", true, platform::attr::Directory, {}});
}

void MemoryFileSystem::SetFreeBytes(char letter, std::int64_t freeBytes) {
    freeBytes_[static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))] = freeBytes;
}

// A failure, such as a file standing on the path, is ignored.
void MemoryFileSystem::AddDirectory(std::string_view path) { CreateDirectoryTree(path); }

void MemoryFileSystem::AddFile(std::string_view path, std::string_view bytes, std::uint32_t attributes) {
    const std::string key = Key(path);
    // Parent folders are created first; Put then replaces any existing entry and gives it a fresh
    // id.
    AddDirectory(std::string_view(path).substr(0, std::string_view(path).find_last_of('\\')));
    Put(key, Node{std::string(path), false, attributes, std::string(bytes)});
}

void MemoryFileSystem::AddHardLink(std::string_view existing, std::string_view path) {
    // Copies the whole node, id included, and inserts it without Put, so the new name shares the
    // id; Writer and attribute changes then keep both names in step.
    Node name = *Lookup(existing);
    name.path = std::string(path);
    nodes_.insert_or_assign(Key(path), std::move(name));
}

void MemoryFileSystem::AddJunction(std::string_view path, std::string_view target) {
    // The target is stored as a key, so Resolve can substitute it directly.
    Node& junction =
        Put(Key(path), Node{std::string(path), true, platform::attr::Directory | platform::attr::ReparsePoint, {}});
    junction.target = Key(target);
}

void MemoryFileSystem::BeforeOpeningForRemoval(std::string_view path, std::function<void()> change) {
    // One hook per key; a later call replaces an earlier one.
    beforeOpening_[Key(path)] = std::move(change);
}

void MemoryFileSystem::SetAttributes(std::string_view path, std::uint32_t attributes) {
    // A path that does not exist is ignored.
    ChangeAttributes(path, attributes);
}

void MemoryFileSystem::SetDriveCurrentDirectory(char letter, std::string_view path) {
    currentDirs_[static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))] = std::string(path);
}

bool MemoryFileSystem::Has(std::string_view path) const { return Lookup(path) != nullptr; }

std::string MemoryFileSystem::Contents(std::string_view path) const {
    const Node* n = Lookup(path);
    if (!n || n->directory) throw std::out_of_range("no file " + std::string(path));
    return n->bytes;
}

std::vector<std::string> MemoryFileSystem::FilesBelow(std::string_view folder) const {
    // Matches every depth below the folder, not only direct children, and returns paths as
    // written.
    const std::string prefix = Key(folder) + "\\";
    std::vector<std::string> out;
    for (const auto& [key, node] : nodes_)
        if (!node.directory && key.starts_with(prefix)) out.push_back(node.path);
    return out;
}

std::vector<std::string> MemoryFileSystem::Listing() const {
    std::vector<std::string> lines;
    for (const auto& [key, node] : nodes_) {
        char attributes[16];
        // "%#x" prints 0x20 as "0x20" and 0 as "0".
        std::snprintf(attributes, sizeof attributes, "%#x", node.attributes);
        std::string line = node.path + " attributes " + attributes;
        // Lines follow key order, so snapshots of equal machines produce equal listings.
        if (!node.directory) line += ", " + std::to_string(node.bytes.size()) + " bytes: " + Shown(node.bytes);
        if (!node.target.empty()) line += ", leads to " + node.target;
        lines.push_back(std::move(line));
    }
    return lines;
}

void MemoryFileSystem::FailOpen(std::string_view path) { failOpen_.insert(Key(path)); }
void MemoryFileSystem::FailCopyTo(std::string_view path) { failCopyTo_.insert(Key(path)); }

std::vector<platform::FoundEntry> MemoryFileSystem::Find(std::string_view mask) {
    const auto slash = mask.find_last_of('\\');
    // A mask without a backslash names no folder and finds nothing.
    if (slash == std::string_view::npos) return {};
    std::string folder = Resolve(mask.substr(0, slash));
    // Resolve leaves a final junction unfollowed, so it is followed here and the target's contents
    // are listed.
    if (const auto junction = nodes_.find(folder); junction != nodes_.end() && !junction->second.target.empty())
        folder = junction->second.target;
    const std::string_view pattern = mask.substr(slash + 1);
    std::vector<platform::FoundEntry> found;
    auto it = nodes_.find(folder);
    if (it == nodes_.end() || !it->second.directory) return found;
    // A drive key such as "c:" is two characters long, so only real subfolders get "." and "..",
    // and only when the pattern matches them.
    if (folder.size() > 2) {  // not a drive root: the system lists "." and ".."
        for (const char* dot : {".", ".."})
            if (MaskMatches(pattern, dot)) found.push_back({dot, platform::attr::Directory, 0});
    }
    for (const auto& [key, node] : nodes_) {
        if (key == folder || ParentKey(key) != folder) continue;
        const std::string_view name = BaseName(node.path);
        if (MaskMatches(pattern, name)) found.push_back({std::string(name), node.attributes, node.bytes.size()});
    }
    return found;
}

bool MemoryFileSystem::FileExists(std::string_view path) {
    const Node* n = Lookup(path);
    return n && !n->directory;
}

bool MemoryFileSystem::DirectoryExists(std::string_view path) {
    const Node* n = Lookup(path);
    return n && n->directory;
}

bool MemoryFileSystem::CreateDirectoryTree(std::string_view path) {
    std::string key = Key(path);
    // Only paths starting with an existing drive letter and colon are accepted.
    if (key.size() < 2 || key[1] != ':' || !nodes_.count(key.substr(0, 2))) return false;
    // The path as written supplies the written names of new folders, cut to the same length as
    // each key prefix.
    std::string original(path);
    while (!original.empty() && original.back() == '\\') original.pop_back();
    // Walk down from the drive, creating what is missing.
    for (std::size_t at = 2; at != std::string::npos;) {
        // Example: for "c:\a\b" the search starts at 3 and finds 4, giving "c:\a", then finds
        // nothing, giving the whole key; the loop then ends.
        at = key.find('\\', at + 1);
        const std::string part = key.substr(0, at);
        auto it = nodes_.find(part);
        if (it == nodes_.end())
            Put(part, Node{original.substr(0, part.size()), true, platform::attr::Directory, {}});
        else if (!it->second.directory)
            return false;
    }
    return true;
}

bool MemoryFileSystem::CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) {
    const Node* from = Lookup(source);
    const std::string key = Resolve(destination);
    // A missing or folder source, a failure set up for this destination, or a missing parent all
    // refuse the copy.
    if (!from || from->directory || failCopyTo_.count(key) || !ParentExists(key)) return false;
    if (locked_.count(Resolve(source)) || locked_.count(key)) return false;
    // An existing destination blocks the copy when failIfExists is set, or when it is a folder,
    // read-only or hidden.
    if (Node* to = Lookup(destination)) {
        if (failIfExists || to->directory) return false;
        if (to->attributes & (platform::attr::ReadOnly | platform::attr::Hidden)) return false;
    }
    if (HeldAtOrBelow(key)) return false;
    // Put gives the copy a new id and the source's attributes, so copying over a hard-linked name
    // detaches it.
    Put(key, Node{std::string(destination), false, from->attributes, from->bytes});
    return true;
}

std::optional<platform::EntryFacts> MemoryFileSystem::CopyFileWithProgress(std::string_view source,
                                                                           std::string_view destination,
                                                                           bool failIfExists,
                                                                           const platform::CopyProgress& progress) {
    // The copy is complete before any progress is reported.
    if (!CopyFileTo(source, destination, failIfExists)) return std::nullopt;
    const Node& copy = *Lookup(destination);
    const std::uint64_t size = copy.bytes.size();
    constexpr std::uint64_t kPiece = 64 * 1024;
    const auto bytes = std::as_bytes(std::span(copy.bytes.data(), copy.bytes.size()));
    // The progress callback gets the running total and the latest piece: 150000 bytes give 65536,
    // 131072 and 150000, with pieces of 65536, 65536 and 18928. An empty file gives no calls.
    for (std::uint64_t copied = 0; progress && copied < size;) {
        const std::uint64_t from = copied;
        copied = std::min(size, copied + kPiece);
        progress(copied, bytes.subspan(from, copied - from));
    }
    return FactsOf(copy);
}

bool MemoryFileSystem::RemoveFile(std::string_view path) {
    const Node* n = Lookup(path);
    // Hidden files can still be removed; read-only, locked, denied and held ones cannot.
    if (!n || n->directory || (n->attributes & platform::attr::ReadOnly) || locked_.count(Resolve(path)) ||
        denied_.count(Resolve(path)) || HeldAtOrBelow(Resolve(path)))
        return false;
    nodes_.erase(Resolve(path));
    return true;
}

// Both are stored by resolved key, so short names and paths through junctions reach the same
// entry. A lock blocks opening, copying, removing and moving until Restart; a denial blocks
// removing, moving and holding but not reading.
void MemoryFileSystem::Lock(std::string_view path) { locked_.insert(Resolve(path)); }
void MemoryFileSystem::Deny(std::string_view path) { denied_.insert(Resolve(path)); }

std::optional<std::uint32_t> MemoryFileSystem::AttributesOf(std::string_view path) {
    const Node* n = Lookup(path);
    if (!n) return std::nullopt;
    // Folders always report the Directory bit.
    return n->directory ? (n->attributes | platform::attr::Directory) : n->attributes;
}

bool MemoryFileSystem::ChangeAttributes(std::string_view path, std::uint32_t attributes) {
    Node* n = Lookup(path);
    if (!n) return false;
    // Same rule as Held::SetAttributes: a folder changes only itself, a file changes every
    // hard-link name.
    for (Node* name : n->directory ? std::vector<Node*>{n} : NamesOf(n->id))
        name->attributes = (attributes & ~platform::attr::Directory) | (n->directory ? platform::attr::Directory : 0);
    return true;
}

bool MemoryFileSystem::RemoveEmptyDirectory(std::string_view path) {
    const Node* n = Lookup(path);
    if (!n || !n->directory) return false;
    const std::string key = Resolve(path);
    const std::string prefix = key + "\\";
    // Keys never end in a backslash, so lower_bound of the prefix is the first child if one
    // exists.
    const auto child = nodes_.lower_bound(prefix);
    if (child != nodes_.end() && child->first.starts_with(prefix)) return false;
    if (HeldAtOrBelow(key)) return false;
    nodes_.erase(key);
    return true;
}

bool MemoryFileSystem::MoveTo(std::string_view from, std::string_view to) {
    const std::string source = Resolve(from), target = Resolve(to);
    // The destination must not exist and must have a folder as parent; the source must be free of
    // locks, denials and holds.
    if (!Lookup(from) || Lookup(to) || !ParentExists(target) || locked_.count(source) || denied_.count(source) ||
        HeldAtOrBelow(source))
        return false;
    // The entry and, for a folder, everything below it.
    std::vector<std::pair<std::string, Node>> moved;
    // Entries are collected and erased first and inserted afterwards, so the map is never modified
    // under a live iterator. Ids are kept, so hard links stay tied.
    for (auto it = nodes_.begin(); it != nodes_.end();) {
        if (it->first == source || it->first.starts_with(source + "\\")) {
            const std::string rest = it->first.substr(source.size());
            Node node = std::move(it->second);
            // The written path loses its leading from.size() characters, which `to` replaces:
            // "C:\Old\f.txt" moved from "C:\Old" to "D:\New" becomes "D:\New\f.txt".
            node.path = std::string(to) + node.path.substr(std::min(node.path.size(), from.size()));
            moved.emplace_back(target + rest, std::move(node));
            it = nodes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [key, node] : moved) nodes_.insert_or_assign(key, std::move(node));
    return true;
}

bool MemoryFileSystem::RemoveAtRestart(std::string_view path) {
    if (!Lookup(path)) return false;
    // An empty `to` marks a removal. The path is kept as given and resolved only at Restart.
    atRestart_.push_back({std::string(path), {}});
    return true;
}

bool MemoryFileSystem::InUse(std::string_view path) {
    const Node* n = Lookup(path);
    // Only locked files count as in use.
    return n && !n->directory && locked_.count(Resolve(path));
}

bool MemoryFileSystem::ReplaceAtRestart(std::string_view from, std::string_view to) {
    const Node* n = Lookup(from);
    // The target's parent must exist when the replacement is recorded; it is checked again only
    // for being a folder at Restart.
    if (!n || n->directory || !ParentExists(Resolve(to))) return false;
    atRestart_.push_back({std::string(from), std::string(to)});
    return true;
}

bool MemoryFileSystem::CancelAtRestart(std::string_view from) {
    const std::string key = Resolve(from);
    // Removes every pending removal or replacement of this source; when nothing matches, remove_if
    // returns end and the call reports false.
    const auto taken = std::remove_if(atRestart_.begin(), atRestart_.end(),
                                      [&](const AtRestart& at) { return Resolve(at.from) == key; });
    if (taken == atRestart_.end()) return false;
    atRestart_.erase(taken, atRestart_.end());
    return true;
}

// Removals are returned as resolved keys, while replacements keep the paths as recorded.
std::set<std::string> MemoryFileSystem::PendingRemovals() const {
    std::set<std::string> removals;
    for (const AtRestart& at : atRestart_)
        if (at.to.empty()) removals.insert(Resolve(at.from));
    return removals;
}

std::vector<std::pair<std::string, std::string>> MemoryFileSystem::PendingReplacements() const {
    std::vector<std::pair<std::string, std::string>> replacements;
    for (const AtRestart& at : atRestart_)
        if (!at.to.empty()) replacements.emplace_back(at.from, at.to);
    return replacements;
}

void MemoryFileSystem::Restart() {
    // Locks are cleared first so locked files can be replaced or removed. Entries apply in
    // recorded order, so each sees the result of the earlier ones.
    locked_.clear();
    for (const AtRestart& at : atRestart_) {
        const std::string from = Resolve(at.from);
        const auto source = nodes_.find(from);
        // A source that is gone by now is skipped.
        if (source == nodes_.end()) continue;
        if (at.to.empty()) {
            const auto child = nodes_.lower_bound(from + "\\");
            const bool empty = child == nodes_.end() || !child->first.starts_with(from + "\\");
            // A folder that is not empty is left in place.
            if (!source->second.directory || empty) nodes_.erase(source);
            continue;
        }
        const std::string to = Resolve(at.to);
        // A replacement onto a folder is skipped; an existing file is overwritten.
        if (const auto there = nodes_.find(to); there != nodes_.end() && there->second.directory) continue;
        Node node = std::move(source->second);
        nodes_.erase(source);
        // The node keeps its id, and its path becomes `to` as recorded.
        node.path = at.to;
        nodes_.insert_or_assign(to, std::move(node));
    }
    atRestart_.clear();
}

std::unique_ptr<platform::InputFile> MemoryFileSystem::OpenRead(std::string_view path) {
    const Node* n = Lookup(path);
    // A failure set up for the path wins even over a missing file, then not-found, then the
    // sharing violation of a lock.
    if (failOpen_.count(Resolve(path))) throw SystemError(kErrorAccessDenied, "Access is denied.");
    if (!n || n->directory) throw SystemError(kErrorFileNotFound, "The system cannot find the file specified.");
    if (locked_.count(Resolve(path))) throw SystemError(kErrorSharingViolation, kSharingViolation);
    // The reader copies the current bytes.
    return std::make_unique<Reader>(*this, n->bytes);
}

std::unique_ptr<platform::OutputFile> MemoryFileSystem::CreateFile(std::string_view path) {
    const std::string key = Resolve(path);
    if (failOpen_.count(key)) throw SystemError(kErrorAccessDenied, "Access is denied.");
    if (locked_.count(key)) throw SystemError(kErrorSharingViolation, kSharingViolation);
    if (!ParentExists(key)) throw SystemError(kErrorPathNotFound, "The system cannot find the path specified.");
    // A read-only or hidden file is not replaced.
    if (const Node* n = Lookup(path);
        n && (n->directory || (n->attributes & (platform::attr::ReadOnly | platform::attr::Hidden))))
        throw SystemError(kErrorAccessDenied, "Access is denied.");
    if (HeldAtOrBelow(key)) throw SystemError(kErrorAccessDenied, "Access is denied.");
    // Replacing a file starts it empty with only Archive, dropping the old attributes and, through
    // Put's new id, any hard-link tie.
    Put(key, Node{std::string(path), false, platform::attr::Archive, {}});
    return std::make_unique<Writer>(*this, key);
}

std::unique_ptr<platform::OutputFile> MemoryFileSystem::CreateNewFile(std::string_view path) {
    // Existence is checked before CreateFile's own checks, so an existing locked file reports that
    // it exists.
    if (Lookup(path)) throw SystemError(kErrorFileExists, "The file exists.");
    return CreateFile(path);
}

std::unique_ptr<platform::HeldEntry> MemoryFileSystem::OpenForRemoval(std::string_view path) {
    // Resolving here lets short names and junctions in the path work, since Hold itself does not
    // resolve.
    return Hold(Resolve(path));
}

std::int64_t MemoryFileSystem::FreeBytes(std::string_view path) {
    // The drive is taken from the first character without resolving, so a path through a junction
    // to another drive still reports its first letter. An empty path or an unknown drive gives -1.
    if (path.empty()) return -1;
    auto it = freeBytes_.find(static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))));
    return it == freeBytes_.end() ? -1 : it->second;
}

std::string MemoryFileSystem::ShortPath(std::string_view path) {
    const std::string key = Resolve(path);
    const auto it = nodes_.find(key);
    if (it == nodes_.end()) return std::string(path);
    // The drive as written, then the short name of each folder down to the entry.
    std::string out = it->second.path.substr(0, 2);
    for (auto slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1)) {
        const auto next = key.find('\\', slash + 1);
        out += "\\" + ShortName(key.substr(0, next));
    }
    return out;
}

std::vector<char> MemoryFileSystem::Drives() {
    std::vector<char> drives;
    // Each added drive is listed once, lower-case and in letter order.
    for (const auto& [letter, bytes] : freeBytes_) drives.push_back(letter);
    return drives;
}

std::string MemoryFileSystem::DriveCurrentDirectory(char drive) {
    auto it = currentDirs_.find(static_cast<char>(std::tolower(static_cast<unsigned char>(drive))));
    if (it != currentDirs_.end()) return it->second;
    // A drive with no current folder set reports its root, such as "D:\".
    return std::string{static_cast<char>(std::toupper(static_cast<unsigned char>(drive))), ':', '\\'};
}

std::string MemoryFileSystem::ToAnsi(std::string_view utf8) { return test::ToAnsi(utf8); }

std::string MemoryFileSystem::FromAnsi(std::string_view ansi) { return test::FromAnsi(ansi); }

}  // namespace kl::test
