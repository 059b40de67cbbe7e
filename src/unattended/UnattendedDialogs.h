// The message dialogs of an unattended run: nobody is at the screen, so no
// dialog shows. Each message goes to the run log, and each question gets
// the answer the administrator gave on the command line.
#pragma once

#include "cmdline/RunLog.h"
#include "platform/Platform.h"

namespace kl::unattended {

// The answers, by the kind of question. During installation the only
// warning that asks Yes or No is whether to close a running program of the
// product (asked only when the command line allowed closing them), and the
// only confirmation asking Yes or No is whether to convert the data of an
// earlier version.
struct Answers {
    bool closeApplications = false;
    bool convert = true;
};

class UnattendedDialogs : public platform::Dialogs {
public:
    UnattendedDialogs(cmdline::RunLog& log, Answers answers) : log_(log), answers_(answers) {}

    int ShowMessage(platform::DialogType type, std::string_view title, std::string_view text,
                    std::span<const platform::DialogButton> buttons) override;

    // How many error messages were shown: an unattended run reports them in
    // its exit code.
    int Errors() const { return errors_; }

private:
    cmdline::RunLog& log_;
    Answers answers_;
    int errors_ = 0;
};

}  // namespace kl::unattended
