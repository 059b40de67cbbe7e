// A form: a window with named controls. Like its controls it is a plain
// object; in the win32 build a FormView mirrors it in a real window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace kl::ui {

enum class FormProperty { Caption, Visible, Repaint };

class Form;

class FormView {
public:
    virtual ~FormView() = default;
    virtual void Changed(Form& form, FormProperty what) = 0;
};

enum class FormStyle {
    Backdrop,  // borderless, maximized
    Dialog,    // dialog border with only the close box
    Tool,      // single fixed border, no border icons
};

class Form {
public:
    Form(std::string name, FormStyle style, int clientWidth, int clientHeight);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    const std::string& Name() const { return name_; }
    FormStyle Style() const { return style_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();
    // Paints the window now, without waiting for the message loop.
    void Repaint();

    // Windows colour value of the background (red in the lowest byte).
    std::uint32_t color = 0xF0F0F0;
    bool stayOnTop = false;
    std::string fontName = "MS Sans Serif";
    int fontHeight = -11;

    // Every control, in creation order (parents before children).
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* Find(std::string_view name) const;

    Control* Focused() const { return focused_; }

    // Gives the buttons, check boxes and radio buttons that show an access
    // key each, unique among them; the default button chooses first.
    void AssignAccessKeys();

    // The close box, Alt+F4: the form decides whether it closes.
    std::function<void()> OnCloseRequest;

    // The window mirroring this form, owned elsewhere; null detaches it.
    void Attach(FormView* view) { view_ = view; }
    FormView* View() const { return view_; }

private:
    friend class Control;
    void Register(Control& control) { controls_.push_back(&control); }
    void SetFocused(Control* control) { focused_ = control; }
    void Notify(FormProperty what);

    std::string name_;
    FormStyle style_;
    int clientWidth_;
    int clientHeight_;
    std::string caption_;
    bool visible_ = false;
    std::vector<Control*> controls_;
    Control* focused_ = nullptr;
    FormView* view_ = nullptr;
};

}  // namespace kl::ui
