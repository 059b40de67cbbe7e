/*
 * A control keeps each property in a field. Each setter changes its field and, only when the value
 * really differs, calls Notify so an attached view redraws just that property; with no view the
 * change is silent. The User* methods carry input the other way. UserText and UserSelect update
 * the field without Notify and then run the handlers. The constructor registers the control with
 * its form, which keeps a raw pointer in creation order.
 */
#include "ui/Control.h"

#include <algorithm>

#include "ui/AccessKeys.h"
#include "ui/Form.h"
#include "text/CaseFold.h"

namespace kl::ui {

Control::Control(Form& form, std::string name, ControlKind kind, Rect bounds, Control* parent)
    : form_(form), name_(std::move(name)), kind_(kind), parent_(parent), bounds_(bounds) {
    form_.Register(*this);
}

void Control::Notify(Property what) {
    if (view_) view_->Changed(*this, what);
}

void Control::SetCaption(std::string text) {
    if (text == caption_) return;
    caption_ = std::move(text);
    Notify(Property::Caption);
    // Because of the equality check above, setting the same text runs no OnChange. ClearText goes
    // through here too.
    if (kind_ == ControlKind::Edit && OnChange) OnChange();
}

void Control::SetAccessKey(std::string key) {
    if (key == accessKey_) return;
    accessKey_ = std::move(key);
    // The window shows MarkedCaption, so a new key is reported as a caption change.
    Notify(Property::Caption);
}

// Cancel is reached with Escape.
bool Control::TakesAccessKey() const {
    const bool button =
        kind_ == ControlKind::Button || kind_ == ControlKind::CheckBox || kind_ == ControlKind::RadioButton;
    // Only buttons, check boxes and radio buttons take a key. The Cancel button is left out.
    return button && !isCancel;
}

std::string Control::MarkedCaption() const { return MarkAccessKey(caption_, accessKey_); }

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Notify(Property::Visible);
}

bool Control::Showing() const {
    // A control counts as hidden when any control up its parent chain is hidden.
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Notify(Property::Enabled);
}

void Control::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Notify(Property::Checked);
}

void Control::SetBounds(Rect bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Notify(Property::Bounds);
}

void Control::SetTop(int top) {
    Rect r = bounds_;
    r.top = top;
    SetBounds(r);
}

void Control::SetItems(std::vector<std::string> items) {
    // Sorting happens only here, so calling SetSorted later does not reorder items already set. A
    // stable sort keeps items that compare equal in their given order.
    if (sorted_) std::stable_sort(items.begin(), items.end(), text::TextLess);
    items_ = std::move(items);
    // Old indices no longer match the new items, so the selection is cleared.
    itemIndex_ = -1;
    Notify(Property::Items);
}

int Control::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (text::TextEqual(items_[i], text)) return static_cast<int>(i);
    return -1;
}

void Control::SetItemIndex(int index) {
    // An index out of range clears the selection: with 3 items, 5 becomes -1.
    if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Notify(Property::ItemIndex);
}

void Control::AddLine(std::string_view line) {
    // There is no equality check here, so every call appends a line and notifies.
    caption_ += line;
    caption_ += "\r\n";
    Notify(Property::Caption);
}

void Control::SetPicture(platform::Bitmap picture) {
    picture_ = std::move(picture);
    Notify(Property::Picture);
}

void Control::SetRange(int maximum) {
    maximum_ = maximum;
    // Shrinking the range pulls the position down with it.
    if (position_ > maximum_) position_ = maximum_;
    Notify(Property::Progress);
}

void Control::SetPosition(int position) {
    // The upper bound is raised to 0 at least, so clamp never gets a bound below its lower one.
    // With maximum 100, 150 gives 100 and -3 gives 0.
    position_ = std::clamp(position, 0, std::max(maximum_, 0));
    Notify(Property::Progress);
}

void Control::Focus() {
    form_.SetFocused(this);
    Notify(Property::Focus);
}

void Control::Repaint() { Notify(Property::Repaint); }

void Control::UserClick() {
    // A disabled control ignores the click, and OnClick does not run.
    if (!enabled_) return;
    if (kind_ == ControlKind::CheckBox) SetChecked(!checked_);
    // Clicking a radio button that is already checked changes nothing but still runs OnClick.
    if (kind_ == ControlKind::RadioButton && !checked_) {
        // A radio button unchecks its siblings in the same container.
        for (Control* other : form_.Controls())
            if (other != this && other->kind_ == ControlKind::RadioButton && other->parent_ == parent_)
                other->SetChecked(false);
        SetChecked(true);
    }
    if (OnClick) OnClick();
}

// There is no Notify, since the window already shows this text. Unlike SetCaption, OnChange runs
// here for every kind of control.
void Control::UserText(std::string text) {
    if (text == caption_) return;
    caption_ = std::move(text);
    if (OnChange) OnChange();
}

void Control::UserSelect(int index) {
    // An out-of-range index is ignored entirely, unlike in SetItemIndex. The index -1 is accepted.
    // OnChange runs before OnClick.
    if (index < -1 || index >= static_cast<int>(items_.size())) return;
    itemIndex_ = index;
    if (OnChange) OnChange();
    if (OnClick) OnClick();
}

}  // namespace kl::ui
