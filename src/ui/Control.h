// A control of a form: a plain object holding its properties. In the win32
// build a ControlView mirrors it in a real window and reports the user's
// input back through the User* methods, which run the form's handlers.
// Tests set and read the properties and call the handlers directly.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace kl::ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    RadioButton,
    ComboBox,  // drop-down list, not editable
    ListBox,
    Edit,           // one line
    RichEdit,       // read-only, vertical scroll bar
    DirectoryList,  // folder browser
    DriveCombo,     // drive list
    ProgressBar,
    Picture,
    Panel,
    Bevel,  // horizontal line
};

// What changed, so a view updates only that.
enum class Property { Caption, Visible, Enabled, Checked, Items, ItemIndex, Bounds, Picture, Progress, Focus, Repaint };

class Control;

class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void Changed(const Control& control, Property what) = 0;
};

struct Font {
    int height = -11;  // negative: character height in pixels
    bool bold = false;
};

class Form;

class Control {
public:
    Control(Form& form, std::string name, ControlKind kind, Rect bounds, Control* parent = nullptr);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }
    ControlKind Kind() const { return kind_; }
    Control* Parent() const { return parent_; }

    const std::string& Caption() const { return caption_; }
    // An edit field runs its OnChange handler when its text changes, as it
    // does when the user types.
    void SetCaption(std::string text);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent visible.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Buttons, check boxes and radio buttons: the letter that Alt presses
    // with to reach the control (ui/AccessKeys.h), empty for none; and the
    // caption as the window shows it, that letter marked.
    const std::string& AccessKey() const { return accessKey_; }
    void SetAccessKey(std::string key);
    bool TakesAccessKey() const;
    std::string MarkedCaption() const;

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(Rect bounds);
    void SetTop(int top);

    // List and combo boxes. A sorted control keeps its items in order of
    // their text, without regard to letter case.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }
    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    int IndexOf(std::string_view text) const;  // without regard to letter case; -1
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    // Rich-text box: appends one line to the text.
    void AddLine(std::string_view line);
    void ClearText() { SetCaption(std::string()); }

    const std::optional<platform::Bitmap>& Picture() const { return picture_; }
    void SetPicture(platform::Bitmap picture);

    int Position() const { return position_; }
    int Maximum() const { return maximum_; }
    void SetRange(int maximum);
    void SetPosition(int position);

    // Layout-time appearance, fixed before the view is made.
    Font font;
    bool wordWrap = false;
    bool centreVertically = false;
    bool tabStop = true;
    bool isDefault = false;  // the Enter button
    bool isCancel = false;   // the Escape button
    bool white = false;      // panel drawn white
    bool transparentPicture = false;
    bool stretchPicture = false;  // the picture fills the control's box

    void Focus();
    // Paints the control's window now, without waiting for the message loop.
    void Repaint();
    void Attach(std::unique_ptr<ControlView> view) { view_ = std::move(view); }
    ControlView* View() const { return view_.get(); }

    std::function<void()> OnClick;
    std::function<void()> OnChange;

    // Input from the real window: the property is updated, then the handler runs.
    void UserClick();
    void UserText(std::string text);
    void UserSelect(int index);

private:
    void Notify(Property what);

    Form& form_;
    std::string name_;
    ControlKind kind_;
    Control* parent_;
    Rect bounds_;
    std::string caption_;
    std::string accessKey_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    bool sorted_ = false;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::optional<platform::Bitmap> picture_;
    int position_ = 0;
    int maximum_ = 100;
    std::unique_ptr<ControlView> view_;
};

}  // namespace kl::ui
