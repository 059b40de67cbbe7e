// The windows the install sequence shows, seen from the sequence: it turns
// the wizard into its finish page and brings it back, hides the progress
// window and repaints the backdrop, without touching any control itself.
#pragma once

namespace kl::install {

class InstallScreens {
public:
    virtual ~InstallScreens() = default;
    // The wizard's controls become the finish page; the option to open the
    // program group is offered only when one is created.
    virtual void ShowFinishPage(bool offerProgramGroup) = 0;
    virtual void HideProgress() = 0;
    // Shows the wizard again, in front of the other windows.
    virtual void ShowWizard() = 0;
    virtual void UpdateBackdrop() = 0;
};

}  // namespace kl::install
