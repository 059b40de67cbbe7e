// The child window that mirrors one control of a form: created from the
// control's state, then kept in step with it.
#pragma once

#include <windows.h>

#include "ui/Control.h"

namespace kl::win32 {

class FormWindow;

// Attaches to the control a view that keeps child window `id` of the form's
// window in step with it; the window is made when the control first shows.
void AttachControlWindow(FormWindow& form, ui::Control& control, int id);

// Panels and bevels are no windows: the form paints them, and their
// visibility rules their children's windows.
void AttachPaintedView(FormWindow& form, ui::Control& control);

}  // namespace kl::win32
