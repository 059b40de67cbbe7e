/*
 * Finds the product's running programs by window class and a title mark, and asks them to close
 * once the user agrees. CheckRunningApps walks the class list in order, and FindProductWindow
 * takes the first matching top-level window for each class. MatchProductWindow compares only the
 * leading characters that the window buffers would hold, cut by Leading. A refusal can end the
 * installation through EndProgram.
 */
#include "guard/RunningApps.h"

#include <string>

#include "lang/Format.h"
#include "lang/MessageDialog.h"
#include "base/EndProgram.h"

namespace kl::guard {
namespace {

// The first `limit` characters of UTF-8 text: the part a buffer of the
// system's 8-bit characters would hold.
std::string_view Leading(std::string_view text, std::size_t limit) {
    // Counts characters by their lead bytes, skipping UTF-8 continuation bytes (10xxxxxx), and
    // cuts at the lead byte of character limit+1. For limit 2 and 'aбc' the cut falls before 'c',
    // giving 'aб' (three bytes); text with no more than limit characters comes back whole.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool startsCharacter = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (startsCharacter && characters++ == limit) return text.substr(0, at);
    }
    return text;
}

bool AgreesToClose(platform::Dialogs& dialogs, const lang::Language& language, const std::string& productName) {
    const std::string question =
        lang::FormatText(language.GetLangStr("Программа установки обнаружила, что запущено одно из приложений %s. Для "
                                             "продолжения установки необходимо завершить его работу. Завершить?",
                                             "cAnyAppRun", lang::SETUP),
                         {productName});
    return lang::ShowMessageDlg(dialogs, language, question, platform::DialogType::Warning, lang::mbYes | lang::mbNo) ==
           platform::mrYes;
}

bool ConfirmsAbort(platform::Dialogs& dialogs, const lang::Language& language) {
    const std::string question =
        language.GetLangStr("Вы действительно хотите прервать установку?", "cRealyAbort", lang::SETUP);
    return lang::ShowMessageDlg(dialogs, language, question, platform::DialogType::Confirmation,
                                lang::mbYes | lang::mbNo) == platform::mrYes;
}

}  // namespace

bool MatchProductWindow(const platform::TopWindow& window, std::string_view className, std::string_view titlePart) {
    return Leading(window.className, kWindowTextLimit) == className &&
           Leading(window.title, kWindowTextLimit).find(titlePart) != std::string_view::npos;
}

std::optional<std::uintptr_t> FindProductWindow(platform::Desktop& desktop, std::string_view className) {
    for (const platform::TopWindow& window : desktop.TopWindows())
        if (MatchProductWindow(window, className, kProductTitleMark)) return window.handle;
    return std::nullopt;
}

void CheckRunningApps(platform::Machine& machine, const lang::Language& language, const std::string& productName) {
    platform::Desktop& desktop = machine.desktop;
    // Set only once the user has agreed, so after a refusal the question is asked again at the
    // next class whose window is found.
    bool asked = false;
    for (const std::string_view className : kProductWindowClasses) {
        const std::optional<std::uintptr_t> window = FindProductWindow(desktop, className);
        if (!window) continue;
        if (!asked && !AgreesToClose(machine.dialogs, language, productName)) {
            // Declining the abort skips just this class; the loop goes on.
            if (ConfirmsAbort(machine.dialogs, language)) throw EndProgram(EndProgram::Cancelled);
            continue;
        }
        desktop.BringToFront(*window);
        desktop.AskToClose(*window);
        asked = true;
    }
}

}  // namespace kl::guard
