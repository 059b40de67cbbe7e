// The page controls that are not part of the folder choice: the group list
// and the check-all buttons; and the binding of every page control to its
// handler.
#include "wizard/WizardDlg.h"

namespace kl::wizard {

void TWizardDlg::SetUpPageControls() {
    DirectoryLbx.OnChange = [this] { DirectoryLbxChange(); };
    DriveCmb.OnChange = [this] { DriveListChanged(); };
    PathEdit.OnChange = [this] { PathEditChange(); };
    GroupLbx.OnClick = [this] { GroupLbxClick(); };
    AllBtn.OnClick = [this] { AllBtnClick(); };
    NoneBtn.OnClick = [this] { NoneBtnClick(); };
}

void TWizardDlg::GroupLbxClick() {
    const int index = GroupLbx.ItemIndex();
    if (index < 0) return;
    PathEdit.SetCaption(GroupLbx.Items()[static_cast<std::size_t>(index)] + "\\" + config_.ProductName + " " +
                        config_.VersionNumber);
}

// The boxes of the option page on screen, shown or hidden alike.
void TWizardDlg::CheckAll(bool checked) {
    if (page_ == Page::FileTypes) {
        for (const FileKindFacts& facts : kFileKinds) BoxOf(facts.kind).SetChecked(checked);
    } else if (page_ == Page::Shortcuts) {
        for (Control* box : {&AddLinkToStartCBx, &AddLinkToDeskTopCBx, &AddLinkToQuickLaunchCBx})
            box->SetChecked(checked);
    }
}

void TWizardDlg::AllBtnClick() { CheckAll(true); }

void TWizardDlg::NoneBtnClick() { CheckAll(false); }

}  // namespace kl::wizard
