/*
 * Builds message dialogs from two tables: titles by dialog type and button captions, each with a
 * language key, its built-in text and a stock English text. Show lays the chosen buttons out in
 * slot order and passes the row to the dialogs; the localized and stock forms differ only in how
 * captions and titles are fetched.
 */
#include "lang/MessageDialog.h"

#include <vector>

#include "lang/Format.h"

namespace kl::lang {
namespace {

using platform::DialogButton;
using platform::DialogType;

struct TitleText {
    const char* stock;
    const char* key;
    int section;
    const char* builtIn;
};

// Row order is the title index that TitleIndex returns and GetDialogCaption masks to 0..3.
constexpr TitleText kDialogTitles[] = {
    {"Warning", "cSound6", KORALINK, "Предупреждение"},
    {"Confirm", "cConfirm", KORALINK, "Подтверждение"},
    {"Error", "cError", KORALINK, "Ошибка"},
    {"Information", "cInformation", COMMON, "Информация"},
};

struct ButtonText {
    const char* stock;
    const char* key;
    const char* builtIn;
};

// The first four carry "&" in their stock form; the last four repeat them without it, and both
// halves share the same keys.
constexpr ButtonText kButtonTexts[] = {
    {"&Yes", "cYes", "Да"}, {"&No", "cNo", "Нет"}, {"&OK", "cOk", "OK"}, {"&Cancel", "cCancel", "Отмена"},
    {"Yes", "cYes", "Да"},  {"No", "cNo", "Нет"},  {"OK", "cOk", "OK"},  {"Cancel", "cCancel", "Отмена"},
};

int TitleIndex(DialogType type) {
    switch (type) {
        case DialogType::Warning:
            return 0;
        case DialogType::Confirmation:
            return 1;
        case DialogType::Error:
            return 2;
        case DialogType::Information:
            return 3;
    }
    // A type outside the switch falls back to the error title.
    return 2;
}

struct ButtonSlot {
    unsigned flag;
    int index;  // into kButtonTexts
    int result;
};

// The order the buttons stand in, left to right.
constexpr ButtonSlot kSlots[] = {
    {mbYes, 0, platform::mrYes},
    {mbNo, 1, platform::mrNo},
    {mbOK, 2, platform::mrOk},
    {mbCancel, 3, platform::mrCancel},
};

template <typename Caption>
int Show(platform::Dialogs& dialogs, std::string_view title, std::string_view text, DialogType type, unsigned buttons,
         Caption caption) {
    std::vector<DialogButton> row;
    for (const ButtonSlot& slot : kSlots)
        if (buttons & slot.flag) row.push_back({caption(slot.index), slot.result});
    // With no known flag set, a single OK button is shown so the dialog still has a button.
    if (row.empty()) row.push_back({caption(2), platform::mrOk});
    return dialogs.ShowMessage(type, title, text, row);
}

}  // namespace

std::string GetDialogCaption(const Language& language, int index) {
    // The mask keeps the index in range: 5 reads row 1, the confirmation title.
    const TitleText& t = kDialogTitles[index & 3];
    return language.GetLangStr(t.builtIn, t.key, t.section);
}

std::string GetButtonCaption(const Language& language, int index) {
    index &= 7;
    const ButtonText& b = kButtonTexts[index];
    const std::string text = language.GetLangStr(b.builtIn, b.key, COMMON);
    // The "&" is added by position in the table: index 1 gives "&" plus the No text, index 5 the
    // plain No text.
    return index <= 2 ? "&" + text : text;
}

int ShowMessageDlg(platform::Dialogs& dialogs, const Language& language, std::string_view text, DialogType type,
                   unsigned buttons) {
    return Show(dialogs, GetDialogCaption(language, TitleIndex(type)), text, type, buttons,
                [&](int index) { return GetButtonCaption(language, index); });
}

int ShowStockDialog(platform::Dialogs& dialogs, std::string_view text, DialogType type, unsigned buttons) {
    return Show(dialogs, kDialogTitles[TitleIndex(type)].stock, text, type, buttons,
                [](int index) { return std::string(kButtonTexts[index].stock); });
}

std::string LoadErrorText(const Language& language, std::string_view name) {
    return FormatText(language.GetLangStr("Ошибка при загрузке %s", "msgLoadError", COMMON), {name});
}

}  // namespace kl::lang
