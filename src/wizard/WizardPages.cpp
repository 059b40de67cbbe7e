// The step machine: Next and Back, and what each page shows.
#include "wizard/WizardDlg.h"

#include "lang/Format.h"
#include "lang/LanguageList.h"
#include "lang/MessageDialog.h"

namespace kl::wizard {

using platform::DialogType;

namespace {
// The notice of the welcome page.
constexpr const char* kWarning1 =
    "Внимание! Эта программа защищена законами об авторских правах и международными соглашениями.";
constexpr const char* kWarning2 =
    "Незаконное воспроизведение или распространение этой программы или любой её части влечёт "
    "гражданскую и уголовную ответственность.";
}  // namespace

void TWizardDlg::ShowPage() {
    switch (pageIndex_) {
        case 0:
            Label1.SetCaption(Formatted("Добро пожаловать!", "cWelcome"));
            Label2.SetCaption(Text(kWarning1, "cWarning1", lang::COMMON) + " " +
                              Text(kWarning2, "cWarning2", lang::COMMON));
            Label2.SetTop(234);
            Label2.Show();
            Label3.SetCaption(Text("Выберите язык:", "cSelectLang"));
            Label3.Show();
            Label6.SetCaption(Formatted("Эта программа установит %s %s на Ваш компьютер.", "cTitle1"));
            Label6.Show();
            NextBtn.SetEnabled(true);
            NextBtn.Show();
            CancelBtn.Show();
            Bevel.Show();
            SelectLangCmb.Show();
            for (Control* c : {&YesBtn, &NoBtn, &LicenceRe, &Panel5}) c->Hide();
            BackBtn.SetEnabled(false);
            NextBtn.Focus();
            break;
        default:
            break;
    }
}

void TWizardDlg::NextBtnClick() {
    ++pageIndex_;
    if (!env_.clientServer && pageIndex_ == 1) ++pageIndex_;
    ShowPage();
}

void TWizardDlg::BackBtnClick() {
    --pageIndex_;
    if (!AddLinkToStartCBx.Checked() && pageIndex_ == 5) --pageIndex_;
    if (!env_.clientServer && pageIndex_ == 1) --pageIndex_;
    ShowPage();
}

}  // namespace kl::wizard
