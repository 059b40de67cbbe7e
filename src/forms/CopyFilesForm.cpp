#include "forms/CopyFilesForm.h"

#include "forms/CopyPicture.h"

namespace kl::forms {

// Builds the 361 by 77 tool window: kept above other windows, with wrapped labels, the copy
// picture, and a progress bar of range 100 that stays hidden until copying. Close requests are
// refused.
TCopyFilesForm::TCopyFilesForm() : ui::Form("TCopyFilesForm", ui::FormStyle::Tool, 361, 77) {
    SetCaption("Copy Files");
    stayOnTop = true;
    fontHeight = -11;
    Label1.wordWrap = true;
    Label3.wordWrap = Label3.centreVertically = true;
    Image.transparentPicture = true;
    Image.SetPicture(CopyPicture());
    ProgressBar.SetRange(100);
    ProgressBar.Hide();
    OnCloseRequest = [this] { FormCloseQuery(); };
}

}  // namespace kl::forms
