// Which of the controls the pages share each screen shows. A control that a
// screen does not list is hidden on it; the controls no screen lists (the
// title, the picture, Next and Back, the rows inside the panels) keep what
// the rest of the wizard makes of them.
#include <algorithm>
#include <array>
#include <span>

#include "wizard/WizardDlg.h"

namespace kl::wizard {

namespace {

using W = TWizardDlg;
using Member = Control W::*;

constexpr Member kWelcome[] = {&W::Label3, &W::SelectLangCmb, &W::Label2, &W::Bevel, &W::CancelBtn};
constexpr Member kInstallType[] = {&W::Label2, &W::Panel5, &W::CancelBtn};
constexpr Member kLicence[] = {&W::Label2, &W::LicenceRe, &W::YesBtn, &W::NoBtn, &W::CancelBtn};
constexpr Member kFolder[] = {&W::Label5, &W::PathEdit, &W::DirectoryLbx, &W::DriveCmb, &W::CancelBtn};
constexpr Member kShortcuts[] = {&W::AllBtn, &W::NoneBtn, &W::Panel3, &W::CancelBtn};
constexpr Member kGroup[] = {&W::PathEdit, &W::GroupLbx, &W::CancelBtn};
constexpr Member kFileTypes[] = {&W::AllBtn, &W::NoneBtn, &W::Panel2, &W::CancelBtn};
constexpr Member kSummary[] = {&W::Label4, &W::LicenceRe, &W::CancelBtn};
constexpr Member kFinish[] = {&W::Panel4, &W::RunProgCBx, &W::RunProgGroupCBx};
constexpr Member kFailure[] = {&W::Panel4, &W::UndoCBx};

// In the order of Screen.
constexpr std::array<std::span<const Member>, 10> kShown{
    kWelcome, kInstallType, kLicence, kFolder, kShortcuts, kGroup, kFileTypes, kSummary, kFinish, kFailure,
};
static_assert(kShown.size() == static_cast<std::size_t>(Screen::Failure) + 1, "a list for every screen");

bool Lists(std::span<const Member> controls, Member control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

}  // namespace

void TWizardDlg::ShowControlsOf(Screen screen) {
    const std::span<const Member> shown = kShown[static_cast<std::size_t>(screen)];
    for (const std::span<const Member> controls : kShown)
        for (const Member control : controls) (this->*control).SetVisible(Lists(shown, control));
}

}  // namespace kl::wizard
