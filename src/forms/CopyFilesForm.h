// The progress window of the install phase: a step face (picture and status
// text) and a copy face (file name and progress bar). Created hidden; the
// user cannot close it.
#pragma once

#include "ui/Form.h"

namespace kl::forms {

class TCopyFilesForm : public ui::Form {
public:
    TCopyFilesForm();

    // Refuses every request to close.
    void FormCloseQuery() {}

    ui::Control Label1{*this, "Label1", ui::ControlKind::Label, {8, 8, 329, 33}};
    ui::Control Label3{*this, "Label3", ui::ControlKind::Label, {80, 21, 273, 36}};
    ui::Control Image{*this, "Image", ui::ControlKind::Picture, {32, 21, 36, 36}};
    ui::Control ProgressBar{*this, "ProgressBar", ui::ControlKind::ProgressBar, {8, 48, 345, 20}};
};

}  // namespace kl::forms
