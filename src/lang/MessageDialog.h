// Message dialogs: the localized one every part of the installer uses, and
// the stock one (English title and buttons) the data conversions show.
#pragma once

#include <string>
#include <string_view>

#include "lang/Language.h"
#include "platform/Platform.h"

namespace kl::lang {

// Button sets, combined with "|".
enum Buttons : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

// The dialog title of table index 0..3 (warning, confirmation, error,
// information) in the selected language.
std::string GetDialogCaption(const Language& language, int index);
// The button caption of table index 0..7 (Yes, No, OK, Cancel, then the
// same without "&") in the selected language; "&" only for Yes, No and OK.
std::string GetButtonCaption(const Language& language, int index);

// Shows a modal message dialog with the title and buttons in the selected
// language; returns the pressed button (mrYes, mrNo, mrOk, mrCancel).
int ShowMessageDlg(platform::Dialogs& dialogs, const Language& language, std::string_view text,
                   platform::DialogType type, unsigned buttons);

// "Ошибка при загрузке %s" ("msgLoadError") for a library or an entry point
// that cannot be loaded, `name` in its place.
std::string LoadErrorText(const Language& language, std::string_view name);

// The same dialog with the stock English title and buttons.
int ShowStockDialog(platform::Dialogs& dialogs, std::string_view text, platform::DialogType type, unsigned buttons);

}  // namespace kl::lang
