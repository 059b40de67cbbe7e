#include "install/InstallSequence.h"

namespace kl::install {

namespace {

// The last step: the finish page replaces the progress window.
void ShowFinish(const InstallChoices& choices, InstallScreens& screens) {
    screens.ShowFinishPage(choices.addLinkToStart);
    screens.HideProgress();
    screens.ShowWizard();
    screens.UpdateBackdrop();
}

}  // namespace

// The steps that create folders, copy files and register the product join
// this list, in their order, as each of them is built; until then the
// sequence goes straight to the finish page.
void RunInstallSequence(const InstallChoices& choices, InstallScreens& screens) { ShowFinish(choices, screens); }

}  // namespace kl::install
