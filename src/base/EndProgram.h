// "The program ends at once": thrown where a step must end the whole
// program, caught only at the program's entry. Every owner on the way out
// releases what it holds, so open files keep every line written.
#pragma once

#include <string>
#include <utility>

namespace kl {

struct EndProgram {
    // Whether the user chose to end it, or a step could not go on.
    enum Reason { Failed, Cancelled };
    // Where the message goes: the program's own localized dialog, or the
    // stock box.
    enum class Box { Own, Stock };

    EndProgram() = default;
    explicit EndProgram(Reason why) : reason(why) {}
    // A step that could not go on, telling the user why.
    explicit EndProgram(std::string why, Box in = Box::Own) : message(std::move(why)), box(in) {}

    Reason reason = Failed;
    // Why, for the user: shown where it is caught, once what the
    // installation changed has been put back, so the message can say so.
    // Empty when there is nothing to tell (the user chose it, or the
    // product's library has told them itself).
    std::string message;
    Box box = Box::Own;
};

}  // namespace kl
