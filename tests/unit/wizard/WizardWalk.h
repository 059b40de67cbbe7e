// Walking the wizard forward the way a user does: Next, and Accept on the
// licence page.
#pragma once

#include <gtest/gtest.h>

#include "support/MemoryMachine.h"
#include "wizard/WizardDlg.h"

namespace kl::test {

// Marks the medium as the client-server edition.
inline void MakeClientServer(MemoryMachine& m) { m.libraries.Add("D:\\res.dll").strings[103] = "ClientServer"; }

// Presses Next (accepting the licence first) until the wizard is on `page`
// or Next no longer moves it; true when it got there.
inline bool WalkTo(wizard::TWizardDlg& w, int page) {
    while (w.PageIndex() < page) {
        if (w.PageIndex() == 2) w.YesBtn.UserClick();
        const int before = w.PageIndex();
        w.NextBtn.UserClick();
        if (w.PageIndex() == before) return false;
    }
    return w.PageIndex() == page;
}

}  // namespace kl::test
