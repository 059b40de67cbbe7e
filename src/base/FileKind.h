// The product's seven kinds of document file and what the installer knows of
// each: the name the wizard's box, the command line and the choices file
// give it, and how Windows learns which program opens it.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kl {

// In the order of the file-types page; every list of kinds follows it.
enum class FileKind : std::uint8_t { Fax, CoverPage, LogBook, PhoneBook, Schedule, VoicePack, RemoteScript };

inline constexpr std::size_t kFileKindCount = 7;

// Which installations offer and register a kind.
enum class KindOffer : std::uint8_t {
    Always,
    VoiceEdition,  // the voice edition only
    // Where the script editor is installed: the voice edition outside
    // client-server, and the client-server server.
    ScriptEditor,
};

struct FileKindFacts {
    FileKind kind;
    std::string_view name;       // on the wizard's box, in /TYPES and in the choices file
    std::string_view extension;  // with its dot
    std::string_view progId;     // its class under HKEY_CLASSES_ROOT
    std::string_view description;
    std::string_view program;  // opens it; in the destination folder
    bool takesFile;            // the open command passes the file
    KindOffer offer;
};

// The fax description holds a Cyrillic "с" after "Fa", as the product has
// always written it.
inline constexpr std::array<FileKindFacts, kFileKindCount> kFileKinds{{
    {FileKind::Fax, "KLX", ".klx", "Koralink.ImageFile", "Koralink Fa\xD1\x81simile Message File", "klmanager.exe",
     true, KindOffer::Always},
    {FileKind::CoverPage, "KLC", ".klc", "Koralink.CoverPageFile", "Koralink Cover Page File", "klmanager.exe", true,
     KindOffer::Always},
    {FileKind::LogBook, "KLG", ".klg", "Koralink.LogBookFile", "Koralink Log Book File", "logbook.exe", true,
     KindOffer::Always},
    {FileKind::PhoneBook, "BKL", ".bkl", "Koralink.PhoneBookFile", "Koralink Phone Book File", "phbook.exe", true,
     KindOffer::Always},
    {FileKind::Schedule, "KLS", ".kls", "Koralink.SchedFile", "Koralink Delivery Schedule File", "klsched.exe", false,
     KindOffer::Always},
    {FileKind::VoicePack, "MIX", ".mix", "Koralink.MixFile", "Koralink Mixed Message File", "klmanager.exe", true,
     KindOffer::VoiceEdition},
    {FileKind::RemoteScript, "KLA", ".kla", "Koralink.ScriptFile", "Koralink Remote Control Script File",
     "scripted.exe", true, KindOffer::ScriptEditor},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kFileKinds.size(); ++i)
            if (static_cast<std::size_t>(kFileKinds[i].kind) != i) return false;
        return true;
    }(),
    "the facts of each kind stand at the kind's place");

constexpr const FileKindFacts& FactsOf(FileKind kind) { return kFileKinds[static_cast<std::size_t>(kind)]; }

// What an installation is: the rules of which kinds it registers when their
// boxes are ticked. A box the wizard hides keeps its tick, and these rules
// read it (the remote-control scripts of a client-server server outside the
// voice edition are registered with their box hidden).
struct Installation {
    bool voiceVersion;
    bool clientServer;
    bool server;  // in the client-server edition: the server chosen
};

constexpr bool Registers(const Installation& installation, KindOffer offer) {
    switch (offer) {
        case KindOffer::Always:
            return true;
        case KindOffer::VoiceEdition:
            return installation.voiceVersion;
        case KindOffer::ScriptEditor:
            return installation.clientServer ? installation.server : installation.voiceVersion;
    }
    return false;
}

// The order in which the registry receives the kinds, and the uninstaller
// takes them away.
inline constexpr std::array<FileKind, kFileKindCount> kRegistryOrder{
    FileKind::VoicePack, FileKind::PhoneBook, FileKind::RemoteScript, FileKind::LogBook,
    FileKind::Schedule,  FileKind::Fax,       FileKind::CoverPage,
};

// A set of file kinds: those ticked, or those a list names.
class FileKindSet {
public:
    FileKindSet() = default;
    FileKindSet(std::initializer_list<FileKind> kinds) {
        for (FileKind kind : kinds) Set(kind, true);
    }

    bool Has(FileKind kind) const { return bits_.test(static_cast<std::size_t>(kind)); }
    void Set(FileKind kind, bool in) { bits_.set(static_cast<std::size_t>(kind), in); }

    bool operator==(const FileKindSet&) const = default;

private:
    std::bitset<kFileKindCount> bits_;
};

}  // namespace kl
