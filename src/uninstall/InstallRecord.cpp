/*
 * Turns install.log's bytes into an InstallRecord one line at a time. Each line needs its line
 * feed, plain text and a sound path length. It is then sorted by keyword into folders, files,
 * header, version or root folder, and any other line is set aside with a printable excerpt.
 * ReadInstallLog caps the bytes it reads and marks an oversized file damaged.
 */
#include "uninstall/InstallRecord.h"

#include <algorithm>
#include <array>
#include <memory>

namespace kl::uninstall {
namespace {

constexpr std::size_t kExcerptLength = 60;

// Control characters have no place in a line of text; bytes of 0x80 and
// above are letters of the code page.
bool IsPlainText(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// The start of a line, fit to be shown: control characters as "?", 8-bit
// text as UTF-8.
std::string Excerpt(platform::FileSystem& files, std::string_view line) {
    std::string shown(line.substr(0, kExcerptLength));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::string text = files.FromAnsi(shown);
    if (line.size() > kExcerptLength) text += "...";
    return text;
}

std::string_view ValueOf(std::string_view line, std::string_view keyword) {
    // An empty result means the keyword is absent or its value is empty, so a bare "file: " line
    // ends up set aside as not a line of the log.
    return line.starts_with(keyword) ? line.substr(keyword.size()) : std::string_view{};
}

}  // namespace

std::string InstallRecord::ProductName() const {
    // For "Koralink 5.0" the last blank splits the text into "Koralink" and "5.0"; with no blank,
    // the whole text is the name and the version is empty.
    const auto blank = productVersion.rfind(' ');
    return blank == std::string::npos ? productVersion : productVersion.substr(0, blank);
}

std::string InstallRecord::VersionNumber() const {
    const auto blank = productVersion.rfind(' ');
    return blank == std::string::npos ? std::string() : productVersion.substr(blank + 1);
}

InstallRecord ParseInstallLog(platform::FileSystem& files, std::string_view bytes) {
    InstallRecord record;
    bool sawVersion = false;
    std::size_t number = 0;
    while (!bytes.empty()) {
        ++number;
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // Without a line feed, the remaining bytes are a cut-off last line: it is set aside, not
        // parsed, and the record is damaged.
        if (end == std::string_view::npos) {
            record.damaged = true;
            record.setAside.push_back({number, Excerpt(files, line), "cut off"});
            break;
        }
        bytes.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        if (!IsPlainText(line)) {
            record.setAside.push_back({number, Excerpt(files, line), "not text"});
            continue;
        }
        const std::string_view folder = ValueOf(line, "folder: ");
        const std::string_view file = ValueOf(line, "file: ");
        const std::string_view path = folder.empty() ? file : folder;
        // This limit covers only folder and file lines. Version and rootfolder lines are checked
        // against the limit below, and a start line of any length is kept.
        if (path.size() > kPathLimit) {
            record.setAside.push_back({number, Excerpt(files, line), "too long"});
            continue;
        }
        if (!folder.empty()) {
            record.folders.push_back({number, files.FromAnsi(folder)});
        } else if (!file.empty()) {
            record.files.push_back({number, files.FromAnsi(file)});
        } else if (line.starts_with("start: ")) {
            record.header = files.FromAnsi(line);
        } else if (line.starts_with("version: ") && line.size() <= kPathLimit) {
            record.productVersion = files.FromAnsi(ValueOf(line, "version: "));
            while (record.productVersion.ends_with(' ')) record.productVersion.pop_back();
            sawVersion = true;
        } else if (line.starts_with("rootfolder: ") && line.size() <= kPathLimit) {
            record.rootFolder = files.FromAnsi(ValueOf(line, "rootfolder: "));
        } else {
            record.setAside.push_back({number, Excerpt(files, line), "not a line of the log"});
        }
    }
    // A record whose version line is missing, or holds only blanks after the keyword, is damaged.
    if (!sawVersion || record.productVersion.empty()) record.damaged = true;
    return record;
}

InstallRecord ReadInstallLog(platform::FileSystem& files, std::string_view path) {
    const std::unique_ptr<platform::InputFile> file = files.OpenRead(path);
    std::string bytes;
    std::array<std::byte, 16384> buffer;
    while (bytes.size() < kLogSizeLimit) {
        const std::size_t n = file->Read(buffer);
        if (n == 0) break;
        bytes.append(reinterpret_cast<const char*>(buffer.data()), n);
    }
    // Reading stops once the limit is reached, so a file of exactly kLogSizeLimit bytes also
    // counts as too large.
    const bool tooLarge = bytes.size() >= kLogSizeLimit;
    if (tooLarge) bytes.resize(kLogSizeLimit);
    InstallRecord record = ParseInstallLog(files, bytes);
    if (tooLarge) record.damaged = true;
    return record;
}

}  // namespace kl::uninstall
