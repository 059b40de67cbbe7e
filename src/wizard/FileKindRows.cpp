// The rows of the file-types page, one for each file kind: its box, named
// after the kind, its picture and its description.
#include <array>
#include <string>

#include "wizard/FileTypeIcons.h"
#include "wizard/WizardDlg.h"

namespace kl::wizard {

namespace {

struct Row {
    Control TWizardDlg::*box;
    Control TWizardDlg::*picture;
    Control TWizardDlg::*description;
    const char* builtIn;  // the description in the built-in language
    const char* key;      // its key in the language files
};

// In the order of FileKind.
constexpr std::array<Row, kFileKindCount> kRows{{
    {&TWizardDlg::KLXCBx, &TWizardDlg::Image2, &TWizardDlg::Label16, "Факсимильное сообщение", "cFaxFile"},
    {&TWizardDlg::KLCCBx, &TWizardDlg::Image8, &TWizardDlg::Label9, "Шаблон титульного листа", "cCPFile"},
    {&TWizardDlg::KLLCBx, &TWizardDlg::Image4, &TWizardDlg::Label18, "Журнал", "cLogBookFile"},
    {&TWizardDlg::BKLCBx, &TWizardDlg::Image3, &TWizardDlg::Label17, "Телефонный справочник", "cPhoneBookFile"},
    {&TWizardDlg::KLSCBx, &TWizardDlg::Image6, &TWizardDlg::Label20, "Расписание", "cScheduleFile"},
    {&TWizardDlg::MIXCBx, &TWizardDlg::Image5, &TWizardDlg::Label19, "Пакет голосовых сообщений", "cMixFile"},
    {&TWizardDlg::KLACBx, &TWizardDlg::Image7, &TWizardDlg::Label21, "Сценарий дистанционного управления",
     "cScriptFile"},
}};

const Row& RowOf(FileKind kind) { return kRows[static_cast<std::size_t>(kind)]; }

// Voice messages are offered in the voice edition; remote-control scripts
// in the voice edition, in the client-server edition only to the server.
bool Offered(KindOffer offer, bool voiceVersion, bool clientServer, bool server) {
    switch (offer) {
        case KindOffer::Always:
            return true;
        case KindOffer::VoiceEdition:
            return voiceVersion;
        case KindOffer::ScriptEditor:
            return voiceVersion && (!clientServer || server);
    }
    return true;
}

}  // namespace

Control& TWizardDlg::BoxOf(FileKind kind) { return this->*RowOf(kind).box; }

const Control& TWizardDlg::BoxOf(FileKind kind) const { return this->*RowOf(kind).box; }

// Every kind is ticked at first; the boxes are left out of the tab order.
void TWizardDlg::LayOutFileKindRows() {
    for (const FileKindFacts& facts : kFileKinds) {
        const Row& row = RowOf(facts.kind);
        Control& box = this->*row.box;
        box.SetCaption(std::string(facts.name));
        box.SetChecked(true);
        box.tabStop = false;
        Control& picture = this->*row.picture;
        picture.transparentPicture = true;
        picture.SetPicture(FileTypeIcon(facts.kind));
    }
}

// A picture is named after the kind it shows, for screen readers.
void TWizardDlg::TranslateFileKindRows() {
    for (const Row& row : kRows) {
        const std::string description = Text(row.builtIn, row.key);
        (this->*row.description).SetCaption(description);
        (this->*row.picture).SetCaption(description);
    }
}

void TWizardDlg::ShowOfferedFileKindRows() {
    for (const FileKindFacts& facts : kFileKinds) {
        const Row& row = RowOf(facts.kind);
        const bool offered = Offered(facts.offer, config_.VoiceVersion, env_.clientServer, ServerRb.Checked());
        for (Control TWizardDlg::*control : {row.box, row.picture, row.description})
            (this->*control).SetVisible(offered);
    }
}

}  // namespace kl::wizard
