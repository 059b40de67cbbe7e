/*
 * A form keeps raw pointers to the controls its Control constructor registers. Like a control, it
 * reports changes to an attached view through Notify.
 */
#include "ui/Form.h"

#include <algorithm>

#include "ui/AccessKeys.h"

namespace kl::ui {

Form::Form(std::string name, FormStyle style, int clientWidth, int clientHeight)
    : name_(std::move(name)), style_(style), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

void Form::Notify(FormProperty what) {
    if (view_) view_->Changed(*this, what);
}

void Form::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Notify(FormProperty::Caption);
}

void Form::Show() {
    // Unlike Hide, Show notifies even when the form is already visible.
    visible_ = true;
    Notify(FormProperty::Visible);
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    Notify(FormProperty::Visible);
}

void Form::Repaint() { Notify(FormProperty::Repaint); }

Control* Form::Find(std::string_view name) const {
    // Names are compared exactly, and with duplicates the earliest-created control wins.
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

void Form::AssignAccessKeys() {
    std::vector<Control*> keyed;
    // Only controls showing now take part, so a hidden page takes no letters. Call this again
    // after showing or hiding controls.
    for (Control* c : controls_)
        if (c->TakesAccessKey() && c->Showing()) keyed.push_back(c);
    // Default buttons move to the front in their own order, so ChooseAccessKeys, which favours
    // earlier captions, serves them first.
    std::stable_partition(keyed.begin(), keyed.end(), [](const Control* c) { return c->isDefault; });
    std::vector<std::string> captions;
    for (const Control* c : keyed) captions.push_back(c->Caption());
    const std::vector<std::string> keys = ChooseAccessKeys(captions);
    // An empty key clears the control's mark.
    for (std::size_t i = 0; i < keyed.size(); ++i) keyed[i]->SetAccessKey(keys[i]);
}

}  // namespace kl::ui
