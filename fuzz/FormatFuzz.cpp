// The formatter on any format text and arguments: language texts are
// untrusted input.
#include <cstdint>
#include <string>

#include "FuzzScene.h"
#include "lang/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kl::fuzz::InputReader input({data, size});
    // Two arguments of up to 31 bytes each, each length taken from one byte modulo 32. Whatever is
    // left becomes the format text.
    const std::string first = input.Bytes(input.Number(32));
    const std::string second = input.Bytes(input.Number(32));
    const std::string format = input.Rest();
    const std::string text = kl::lang::FormatText(format, {first, second});

    if (format.find('%') == std::string::npos)
        kl::fuzz::Require(text == format, "a text without placeholders stays as it is");
    // Output may hold the format's literal text and each argument at most once.
    kl::fuzz::Require(text.size() <= format.size() + first.size() + second.size(),
                      "nothing is written beyond the text and its arguments");
    // With no arguments, placeholders can only vanish or stay as they are.
    kl::fuzz::Require(kl::lang::FormatText(format, {}).size() <= format.size(),
                      "without arguments the text never grows");
    return 0;
}
