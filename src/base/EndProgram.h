// "The program ends at once": thrown where a step must end the whole
// program, caught only at the program's entry. Every owner on the way out
// releases what it holds, so open files keep every line written.
#pragma once

namespace kl {

struct EndProgram {};

}  // namespace kl
