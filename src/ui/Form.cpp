#include "ui/Form.h"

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
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    return nullptr;
}

}  // namespace kl::ui
