// The windows the install sequence shows, seen from the sequence: the
// progress window with its two faces, the wizard (hidden during the phase,
// then turned into its finish page) and the backdrop. The sequence never
// touches a control itself.
#pragma once

#include <cstdint>
#include <string>

namespace kl::install {

class InstallScreens {
public:
    virtual ~InstallScreens() = default;

    virtual void HideWizard() = 0;
    // Sets the progress window's caption and shows it, in its step face.
    virtual void ShowProgress(const std::string& caption) = 0;
    // Step face: the status line (Label3) takes `text`; repainted at once.
    virtual void ShowStatus(const std::string& text) = 0;
    // Copy face: picture hidden, status line emptied, progress bar shown,
    // the file line (Label1) takes `label`; repainted at once.
    virtual void ShowCopyFace(const std::string& label) = 0;
    // Step face again: file line emptied, progress bar hidden, picture shown.
    virtual void ShowStepFace() = 0;
    // Paints the progress window now, with whatever was held for the next
    // frame.
    virtual void RepaintProgress() = 0;
    // The file line takes `text`; it reaches the screen with the next frame
    // at the latest, at once by RepaintProgress.
    virtual void ShowCopying(const std::string& text) = 0;
    virtual void SetProgressMaximum(std::int32_t maximum) = 0;
    // While a file is copied: the bar shows `copied` bytes of it beyond the
    // bar's position, and the windows are painted where they need it. The
    // position itself moves only by AdvanceProgress; 0 shows it as it is.
    virtual void ShowFileProgress(std::uint64_t copied) = 0;
    // Moves the progress bar on by a copied file's size.
    virtual void AdvanceProgress(std::uint64_t bytes) = 0;

    // The wizard's controls become the finish page; the option to open the
    // program group is offered only when one is created.
    virtual void ShowFinishPage(bool offerProgramGroup) = 0;
    virtual void HideProgress() = 0;
    // Shows the wizard again, in front of the other windows.
    virtual void ShowWizard() = 0;
    virtual void UpdateBackdrop() = 0;
    // A line for the run log alone, in English, that no window shows.
    virtual void Note(const std::string& text) = 0;
};

}  // namespace kl::install
