/*
 * Checks, on each machine the contract suite runs on, that a window the test world opens appears
 * among the desktop's top-level windows under its class and title, with the handle the world
 * returned. It also checks that asking one window to close removes that window and leaves another
 * open. Named filters the desktop's window list by exact class and title, so the tests count
 * matches rather than rely on list order.
 */
#include <algorithm>
#include <string>

#include "ContractTest.h"

namespace kl::contract {
namespace {

using platform::TopWindow;

// Class and title no other window of the desktop carries.
constexpr const char* kClass = "KoralinkContractWindow";
constexpr const char* kTitle = "Коралинк: окно проверки";

class DesktopContract : public ContractTest {
protected:
    platform::Desktop& Desktop() { return TheWorld().Desktop(); }
    std::vector<TopWindow> Named(std::string_view className, std::string_view title) {
        std::vector<TopWindow> found;
        for (const TopWindow& w : Desktop().TopWindows())
            if (w.className == className && w.title == title) found.push_back(w);
        return found;
    }
};

TEST_P(DesktopContract, AnOpenWindowIsListedByClassAndTitle) {
    const std::uintptr_t window = TheWorld().OpenWindow(kClass, kTitle);
    const auto found = Named(kClass, kTitle);
    // Exactly one match shows the list neither misses the window nor reports it twice, and the
    // handle check ties that entry to the window just opened.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].handle, window);
    EXPECT_TRUE(Desktop().WindowExists(window));
}

TEST_P(DesktopContract, AWindowAskedToCloseIsGone) {
    const std::uintptr_t window = TheWorld().OpenWindow(kClass, kTitle);
    const std::uintptr_t other = TheWorld().OpenWindow("KoralinkContractOther", "Other window");
    Desktop().AskToClose(window);
    EXPECT_FALSE(Desktop().WindowExists(window));
    EXPECT_TRUE(Named(kClass, kTitle).empty());
    EXPECT_TRUE(Desktop().WindowExists(other)) << "only the window asked closes";
    EXPECT_EQ(Named("KoralinkContractOther", "Other window").size(), 1u);
}

KL_CONTRACT_ON_EVERY_MACHINE(DesktopContract);

}  // namespace
}  // namespace kl::contract
