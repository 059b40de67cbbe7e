/*
 * Simulates file changes for a preview. Reads go through to the machine's file system (inner_),
 * but every change is kept in entries_, a map keyed by the lower-cased normal path, and written to
 * the plan. Lookup asks entries_ first, where a Gone entry hides a machine file, and only then the
 * machine; Find merges the machine's listing with the kept entries. Writer keeps written bytes in
 * memory and stores them when it is destroyed, while a copy carries only its source's machine path
 * or bytes. Held runs removals: an untouched machine entry is opened through its real handle, but
 * the removal is only recorded here.
 */
#include "preview/PreviewFileSystem.h"

#include <algorithm>
#include <cstring>

#include "text/CaseFold.h"
#include "text/Path.h"

namespace kl::preview {
namespace {

namespace attr = platform::attr;

// The size of the pieces a copy reads.
constexpr std::size_t kCopyPiece = 256 * 1024;

// The key of entries_: paths that differ only in case, or in the forms NormalPath evens out, share
// one entry.
std::string Id(std::string_view path) { return text::ToLower(text::NormalPath(path)); }

// The part after the last backslash. With no backslash, npos + 1 wraps to zero and the whole path
// is the name.
std::string_view NameOf(std::string_view path) { return path.substr(path.find_last_of('\\') + 1); }

// Errors 2 and 5 here, and 80 in CreateNewFile, are the system's codes for a missing file, denied
// access and an existing file, so callers see the numbers a real run would give.
platform::SystemError NotFound(std::string_view path) {
    return platform::SystemError(2, "The system cannot find the file specified: " + std::string(path));
}

platform::SystemError Denied(std::string_view path) {
    return platform::SystemError(5, "Access is denied: " + std::string(path));
}

// Bytes kept in memory, read from the start.
class BytesReader : public platform::InputFile {
public:
    explicit BytesReader(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(std::span<std::byte> buffer) override {
        // at_ never passes the size, so the subtraction cannot wrap, and every read at the end
        // answers zero.
        const std::size_t n = std::min(buffer.size(), bytes_.size() - at_);
        std::memcpy(buffer.data(), bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// Gathers the bytes written; the file is closed with them when it goes.
class PreviewFileSystem::Writer : public platform::OutputFile {
public:
    Writer(PreviewFileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    // Destruction is the file's close: only then do the bytes and the plan line reach the file
    // system, so a writer still open has nothing planned. The file system must outlive every
    // writer it hands out.
    ~Writer() override { files_.Written(path_, std::move(bytes_)); }
    void Write(std::span<const std::byte> bytes) override {
        bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    PreviewFileSystem& files_;
    std::string path_;
    std::string bytes_;
};

// An entry held for its removal: the machine's own handle where the entry
// is the machine's, what is kept here for the rest.
class PreviewFileSystem::Held : public platform::HeldEntry {
public:
    Held(PreviewFileSystem& files, std::string path, std::unique_ptr<platform::HeldEntry> machine)
        : files_(files), path_(std::move(path)), machine_(std::move(machine)) {}

    platform::EntryFacts Facts() override {
        // Starts from the machine's facts when a machine handle is held, or from default facts.
        // Attributes and size are then taken from Lookup whenever it finds the path.
        platform::EntryFacts facts = machine_ ? machine_->Facts() : platform::EntryFacts{};
        if (const auto entry = files_.Lookup(path_)) {
            facts.attributes = entry->attributes;
            facts.size = entry->size;
        }
        return facts;
    }
    std::vector<std::string> Names() override {
        const auto entry = files_.Lookup(path_);
        // A reparse point lists no children, even when it is a folder, so a removal walking the
        // tree stops at the link and does not go into its target.
        if (!entry || entry->kind != Entry::Kind::Folder || (entry->attributes & attr::ReparsePoint)) return {};
        return files_.Children(path_);
    }
    // A child of the machine's is opened through the machine's handle,
    // relative to it, as the machine's own removal opens it.
    std::unique_ptr<platform::HeldEntry> OpenChild(std::string_view name) override {
        const std::string child = text::JoinPath(path_, name);
        const auto entry = files_.Lookup(child);
        // A missing child, a child this preview has kept, or any child of a parent without a
        // machine handle goes through this preview's own opening. Only an untouched machine child
        // is opened relative to the machine's parent handle.
        if (!entry || !machine_ || files_.entries_.count(Id(child))) return files_.OpenForRemoval(child);
        std::unique_ptr<platform::HeldEntry> held = machine_->OpenChild(name);
        if (!held) return nullptr;
        return std::make_unique<Held>(files_, entry->path, std::move(held));
    }
    bool SetAttributes(std::uint32_t attributes) override { return files_.ChangeAttributes(path_, attributes); }
    bool Remove() override {
        const auto entry = files_.Lookup(path_);
        // The machine handle is released first. The removal is only recorded as a Gone entry and a
        // plan line; the machine's entry stays.
        machine_.reset();
        return entry && files_.Remove(*entry);
    }

private:
    PreviewFileSystem& files_;
    std::string path_;
    std::unique_ptr<platform::HeldEntry> machine_;
};

// Kept entries win, and a Gone one answers no entry even when the machine still has the path.
// Otherwise the machine's attributes decide between folder and file. A file's size comes from
// listing it by its own name, since AttributesOf gives no size.
std::optional<PreviewFileSystem::Entry> PreviewFileSystem::Lookup(std::string_view path) {
    if (const auto kept = entries_.find(Id(path)); kept != entries_.end()) {
        if (kept->second.kind == Entry::Kind::Gone) return std::nullopt;
        return kept->second;
    }
    const std::optional<std::uint32_t> attributes = inner_.AttributesOf(path);
    if (!attributes) return std::nullopt;
    Entry entry;
    entry.path = text::NormalPath(path);
    entry.attributes = *attributes;
    if (*attributes & attr::Directory) {
        entry.kind = Entry::Kind::Folder;
        return entry;
    }
    entry.kind = Entry::Kind::File;
    // machineFile sends later reads to the machine's file. A kept entry with bytes, or with an
    // empty machineFile, is read from memory instead.
    entry.machineFile = entry.path;
    for (const platform::FoundEntry& found : inner_.Find(entry.path))
        if (text::TextEqual(found.name, NameOf(entry.path))) entry.size = found.size;
    return entry;
}

void PreviewFileSystem::Keep(Entry entry) {
    const std::string id = Id(entry.path);
    // A later Keep for the same id replaces the earlier one, so the last change to a path is the
    // one that counts.
    entries_[id] = std::move(entry);
}

std::vector<std::string> PreviewFileSystem::Children(std::string_view folder) {
    // Lists through this class's Find, so kept entries appear and Gone ones do not; "." and ".."
    // are dropped.
    std::vector<std::string> names;
    for (platform::FoundEntry& found : Find(text::JoinPath(text::NormalPath(folder), "*")))
        if (found.name != "." && found.name != "..") names.push_back(std::move(found.name));
    return names;
}

bool PreviewFileSystem::ParentIsFolder(std::string_view path) {
    const auto parent = Lookup(text::ParentPath(text::NormalPath(path)));
    return parent && parent->kind == Entry::Kind::Folder;
}

std::vector<platform::FoundEntry> PreviewFileSystem::Find(std::string_view mask) {
    const auto slash = mask.find_last_of('\\');
    // A mask without a backslash names no folder and finds nothing.
    if (slash == std::string_view::npos) return {};
    const std::string folder = text::NormalPath(mask.substr(0, slash + 1));
    const std::string_view pattern = mask.substr(slash + 1);
    const auto there = Lookup(folder);
    if (!there || there->kind != Entry::Kind::Folder) return {};

    std::vector<platform::FoundEntry> found;
    // In a folder the machine has, each machine entry is taken as it stands, takes the kept
    // entry's attributes and size, or is dropped when kept as Gone.
    if (inner_.DirectoryExists(folder)) {
        for (platform::FoundEntry& entry : inner_.Find(mask)) {
            const auto kept = entries_.find(Id(text::JoinPath(folder, entry.name)));
            if (entry.name == "." || entry.name == ".." || kept == entries_.end()) {
                found.push_back(std::move(entry));
            } else if (kept->second.kind != Entry::Kind::Gone) {
                found.push_back({std::move(entry.name), kept->second.attributes, kept->second.size});
            }
        }
    } else if (text::ParentPath(folder) != "") {
        // A folder of the preview's own lists "." and ".." as the system's do.
        for (const char* dot : {".", ".."})
            if (text::NameMatches(pattern, dot)) found.push_back({dot, attr::Directory, 0});
    }
    // Kept entries of this folder that the machine did not list are added when the pattern
    // matches. A name already in the list is not added twice.
    for (const auto& [id, entry] : entries_) {
        if (entry.kind == Entry::Kind::Gone || !text::TextEqual(text::ParentPath(entry.path), folder)) continue;
        const std::string_view name = NameOf(entry.path);
        const bool listed = std::any_of(found.begin(), found.end(),
                                        [&](const platform::FoundEntry& f) { return text::TextEqual(f.name, name); });
        if (!listed && text::NameMatches(pattern, name))
            found.push_back({std::string(name), entry.attributes, entry.size});
    }
    return found;
}

bool PreviewFileSystem::FileExists(std::string_view path) {
    const auto entry = Lookup(path);
    return entry && entry->kind == Entry::Kind::File;
}

bool PreviewFileSystem::DirectoryExists(std::string_view path) {
    const auto entry = Lookup(path);
    return entry && entry->kind == Entry::Kind::Folder;
}

std::optional<std::uint32_t> PreviewFileSystem::AttributesOf(std::string_view path) {
    const auto entry = Lookup(path);
    if (!entry) return std::nullopt;
    return entry->attributes;
}

std::unique_ptr<platform::InputFile> PreviewFileSystem::OpenRead(std::string_view path) {
    const auto entry = Lookup(path);
    // A folder or a missing path throws the system's "not found" error.
    if (!entry || entry->kind != Entry::Kind::File) throw NotFound(path);
    // Bytes kept in memory come first, then the machine's file; a kept file with neither reads as
    // empty.
    if (entry->bytes) return std::make_unique<BytesReader>(*entry->bytes);
    if (entry->machineFile.empty()) return std::make_unique<BytesReader>(std::string());
    return inner_.OpenRead(entry->machineFile);
}

bool PreviewFileSystem::CreateDirectoryTree(std::string_view path) {
    std::vector<std::string> missing;
    std::string folder = text::NormalPath(path);
    std::optional<Entry> found;
    // Walks up to the first ancestor that exists, noting each missing folder. For C:\a\b\c with
    // only C:\a present, missing holds C:\a\b\c and then C:\a\b.
    for (; !folder.empty(); folder = text::ParentPath(folder)) {
        found = Lookup(folder);
        if (found) break;
        missing.push_back(folder);
    }
    // Fails with nothing kept or planned when no ancestor exists or the nearest one is a file.
    if (!found || found->kind != Entry::Kind::Folder) return false;
    // Folders are created from the top down, so the plan lists C:\a\b before C:\a\b\c.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        Keep({Entry::Kind::Folder, *at, attr::Directory, 0, std::nullopt, {}});
        plan_.Folder(*at);
    }
    return true;
}

std::optional<PreviewFileSystem::Entry> PreviewFileSystem::Copy(std::string_view source, std::string_view destination,
                                                                bool failIfExists) {
    std::optional<Entry> from = Lookup(source);
    // The source must be a file, and the destination's parent must be a folder.
    if (!from || from->kind != Entry::Kind::File || !ParentIsFolder(destination)) return std::nullopt;
    if (const auto there = Lookup(destination)) {
        if (failIfExists || there->kind != Entry::Kind::File) return std::nullopt;
        // A read-only or hidden destination fails, and so does one the machine reports as in use.
        if (there->attributes & (attr::ReadOnly | attr::Hidden)) return std::nullopt;
        if (InUse(destination)) return std::nullopt;
    }
    // The copy is the source's entry under a new path: its attributes, size, bytes and machineFile
    // go with it, so reading the copy reads the source.
    from->path = text::NormalPath(destination);
    Keep(*from);
    plan_.File(from->path, from->size);
    return from;
}

bool PreviewFileSystem::CopyFileTo(std::string_view source, std::string_view destination, bool failIfExists) {
    return Copy(source, destination, failIfExists).has_value();
}

std::optional<platform::EntryFacts> PreviewFileSystem::CopyFileWithProgress(std::string_view source,
                                                                            std::string_view destination,
                                                                            bool failIfExists,
                                                                            const platform::CopyProgress& progress) {
    const std::optional<Entry> copied = Copy(source, destination, failIfExists);
    if (!copied) return std::nullopt;
    if (progress) {
        // The source is read as the copy would read it, so that whoever
        // checks the pieces (the medium's manifest) sees the same bytes.
        const std::unique_ptr<platform::InputFile> input = OpenRead(source);
        std::vector<std::byte> buffer(kCopyPiece);
        std::uint64_t done = 0;
        // Each piece goes to progress with the running total. A 600 KiB file gives pieces of 256,
        // 256 and 88 KiB, with totals of 256, 512 and 600 KiB.
        for (std::size_t got; (got = input->Read(buffer)) != 0;) {
            done += got;
            progress(done, std::span<const std::byte>(buffer.data(), got));
        }
    }
    platform::EntryFacts facts;
    facts.attributes = copied->attributes;
    facts.size = copied->size;
    return facts;
}

bool PreviewFileSystem::Remove(const Entry& entry) {
    // A reparse point skips both checks below, so a read-only link or a linked folder with
    // children can still be removed.
    const bool link = entry.attributes & attr::ReparsePoint;
    if (entry.kind == Entry::Kind::File && (entry.attributes & attr::ReadOnly) && !link) return false;
    if (entry.kind == Entry::Kind::Folder && !link && !Children(entry.path).empty()) return false;
    // The Gone entry hides the path from Lookup and Find from now on.
    Keep({Entry::Kind::Gone, entry.path, 0, 0, std::nullopt, {}});
    if (entry.kind == Entry::Kind::Folder)
        plan_.DeleteFolder(entry.path);
    else
        plan_.DeleteFile(entry.path);
    return true;
}

bool PreviewFileSystem::RemoveFile(std::string_view path) {
    const auto entry = Lookup(path);
    return entry && entry->kind == Entry::Kind::File && Remove(*entry);
}

bool PreviewFileSystem::RemoveEmptyDirectory(std::string_view path) {
    const auto entry = Lookup(path);
    return entry && entry->kind == Entry::Kind::Folder && Remove(*entry);
}

bool PreviewFileSystem::ChangeAttributes(std::string_view path, std::uint32_t attributes) {
    std::optional<Entry> entry = Lookup(path);
    if (!entry) return false;
    // The directory and reparse bits keep the entry's own values, and the rest come from
    // attributes. Example: a folder at 0x10 set to 0x21 becomes 0x31.
    const std::uint32_t kind = entry->attributes & (attr::Directory | attr::ReparsePoint);
    entry->attributes = kind | (attributes & ~(attr::Directory | attr::ReparsePoint));
    plan_.Attributes(entry->path, entry->attributes);
    Keep(std::move(*entry));
    return true;
}

// A folder moves with everything in it.
bool PreviewFileSystem::Move(const Entry& from, const std::string& to) {
    // The moved entry keeps machineFile, so the destination still reads the machine's bytes at the
    // old path.
    Entry moved = from;
    moved.path = to;
    Keep(std::move(moved));
    // Children move before the source is marked Gone, because Children lists through Find and a
    // Gone folder lists nothing.
    if (from.kind == Entry::Kind::Folder)
        for (const std::string& name : Children(from.path))
            if (const auto child = Lookup(text::JoinPath(from.path, name))) Move(*child, text::JoinPath(to, name));
    // The source path is hidden only after its children have moved.
    Keep({Entry::Kind::Gone, from.path, 0, 0, std::nullopt, {}});
    return true;
}

bool PreviewFileSystem::MoveTo(std::string_view from, std::string_view to) {
    const auto entry = Lookup(from);
    // Fails when the source is missing, the destination already exists, or the destination's
    // parent is not a folder. One plan line covers the whole move, children included.
    if (!entry || Lookup(to) || !ParentIsFolder(to)) return false;
    plan_.Move(entry->path, text::NormalPath(to));
    return Move(*entry, text::NormalPath(to));
}

bool PreviewFileSystem::InUse(std::string_view path) {
    // A path with any kept entry, Gone ones included, counts as free; only untouched paths ask the
    // machine.
    if (entries_.contains(Id(path))) return false;
    return inner_.InUse(path);
}

bool PreviewFileSystem::ReplaceAtRestart(std::string_view from, std::string_view to) {
    const auto entry = Lookup(from);
    if (!entry || entry->kind != Entry::Kind::File) return false;
    plan_.ReplaceAtRestart(entry->path, text::NormalPath(to));
    // Recorded by id, so CancelAtRestart matches the path however it is written. entries_ is not
    // changed, so the file stays as it is for the rest of the preview.
    arrangedAtRestart_.insert(Id(from));
    return true;
}

bool PreviewFileSystem::CancelAtRestart(std::string_view from) {
    // Only an arrangement made in this preview can be cancelled; any other path answers false and
    // plans nothing.
    if (arrangedAtRestart_.erase(Id(from)) == 0) return false;
    plan_.CancelAtRestart(text::NormalPath(from));
    return true;
}

bool PreviewFileSystem::RemoveAtRestart(std::string_view path) {
    const auto entry = Lookup(path);
    if (!entry) return false;
    plan_.DeleteAtRestart(entry->path);
    arrangedAtRestart_.insert(Id(path));
    return true;
}

std::unique_ptr<platform::OutputFile> PreviewFileSystem::Create(std::string_view path) {
    const std::string normal = text::NormalPath(path);
    if (!ParentIsFolder(normal)) throw NotFound(path);
    // The empty file is kept at once, so the path exists while the writer is open. Written
    // replaces it with the bytes, and plans it, when the writer is destroyed.
    Keep({Entry::Kind::File, normal, attr::Archive, 0, std::string(), {}});
    return std::make_unique<Writer>(*this, normal);
}

std::unique_ptr<platform::OutputFile> PreviewFileSystem::CreateFile(std::string_view path) {
    if (const auto there = Lookup(path))
        if (there->kind != Entry::Kind::File || (there->attributes & (attr::ReadOnly | attr::Hidden)))
            throw Denied(path);
    return Create(path);
}

std::unique_ptr<platform::OutputFile> PreviewFileSystem::CreateNewFile(std::string_view path) {
    // Any existing entry, file or folder, is refused with error 80.
    if (Lookup(path)) throw platform::SystemError(80, "The file exists: " + std::string(path));
    return Create(path);
}

void PreviewFileSystem::Written(const std::string& path, std::string bytes) {
    const std::uint64_t size = bytes.size();
    Keep({Entry::Kind::File, path, attr::Archive, size, std::move(bytes), {}});
    plan_.File(path, size);
}

bool PreviewFileSystem::AddWritten(std::string_view path) {
    if (!ParentIsFolder(path)) return false;
    // An empty file is kept with no plan line: later calls see the path exist, but nothing about
    // it is reported.
    Keep({Entry::Kind::File, text::NormalPath(path), attr::Archive, 0, std::string(), {}});
    return true;
}

std::unique_ptr<platform::HeldEntry> PreviewFileSystem::OpenForRemoval(std::string_view path) {
    const auto entry = Lookup(path);
    if (!entry) return nullptr;
    std::unique_ptr<platform::HeldEntry> machine;
    // Only a path with no kept entry opens a machine handle, and a machine path that cannot be
    // opened fails the whole call.
    if (!entries_.count(Id(path))) {
        machine = inner_.OpenForRemoval(path);
        if (!machine) return nullptr;
    }
    return std::make_unique<Held>(*this, entry->path, std::move(machine));
}

}  // namespace kl::preview
