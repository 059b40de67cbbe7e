#include "wizard/FileTypeIcons.h"

#include <array>
#include <string_view>

#include "ui/PixelArt.h"

namespace kl::wizard {

namespace {

using Rows = std::array<std::string_view, kIconSize>;

// A sheet of paper with a folded corner; '.' is outside the sheet.
constexpr Rows kSheet = {
    "..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkwwk...",
    "..kwwwwwwkkkkk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..",
};

// The mark of each kind, drawn on the sheet from column 3, row 6; '.'
// leaves the sheet as it is.
constexpr int kMarkLeft = 3;
constexpr int kMarkTop = 6;
using Mark = std::array<std::string_view, 9>;

// A fax message: a header band over lines of text.
constexpr Mark kFax = {
    "bbbbbbbbbb", "..........", "aaaaaa.aaa", "..........", "aaaa.aaaaa",
    "..........", "aaaaaaaa..", "..........", "..........",
};
// A cover page template: a title block over the fields to fill.
constexpr Mark kCoverPage = {
    ".rrrrrrrr.", ".rrrrrrrr.", "..........", ".a.aaaaaa.", "..........",
    ".a.aaaaaa.", "..........", ".a.aaaaaa.", "..........",
};
// A log book: a ruled table.
constexpr Mark kLogBook = {
    "nnnnnnnnnn", "n..n.....n", "nnnnnnnnnn", "n..n.....n", "nnnnnnnnnn",
    "n..n.....n", "nnnnnnnnnn", "n..n.....n", "nnnnnnnnnn",
};
// A phone book: a telephone.
constexpr Mark kPhoneBook = {
    "..........", ".rrrrrrrr.", "rr.rrrr.rr", "rr......rr", "...rrrr...",
    "..rrrrrr..", "..rr..rr..", "..rrrrrr..", "..........",
};
// A schedule: a clock face.
constexpr Mark kSchedule = {
    "...bbbb...", "..b....b..", ".b...k..b.", ".b...k..b.", ".b...kk.b.",
    ".b......b.", "..b....b..", "...bbbb...", "..........",
};
// A pack of voice messages: a loudspeaker with its sound.
constexpr Mark kVoicePack = {
    "...p......", "..pp...p..", "pppp.p..p.", "pppp.p..p.", "pppp.p..p.",
    "..pp...p..", "...p......", "..........", "..........",
};
// A remote-control script: a command prompt over the script's lines.
constexpr Mark kRemoteScript = {
    "oo........", ".oo.aaaa..", "..oo......", ".oo.aaaaa.", "oo........",
    "..........", "aaaaaaa...", "..........", "aaaaa.....",
};

std::uint32_t ColourOf(char c) {
    switch (c) {
        case 'k':
            return 0x404040;  // outline
        case 'w':
            return 0xFFFFFF;  // paper
        case 'a':
            return 0x909090;  // text lines
        case 'b':
            return 0xC06000;  // blue
        case 'r':
            return 0x2020C0;  // red
        case 'n':
            return 0x309030;  // green
        case 'p':
            return 0x902080;  // purple
        case 'o':
            return 0x0080F0;  // orange
        default:
            return kIconBackground;
    }
}

const Mark& MarkOf(FileKind kind) {
    switch (kind) {
        case FileKind::Fax:
            return kFax;
        case FileKind::CoverPage:
            return kCoverPage;
        case FileKind::LogBook:
            return kLogBook;
        case FileKind::PhoneBook:
            return kPhoneBook;
        case FileKind::Schedule:
            return kSchedule;
        case FileKind::VoicePack:
            return kVoicePack;
        case FileKind::RemoteScript:
            return kRemoteScript;
    }
    return kFax;
}

}  // namespace

platform::Bitmap FileTypeIcon(FileKind kind) {
    platform::Bitmap icon = ui::PictureFromRows(kSheet, ColourOf);
    ui::DrawRows(icon, kMarkLeft, kMarkTop, MarkOf(kind), ColourOf);
    return icon;
}

}  // namespace kl::wizard
