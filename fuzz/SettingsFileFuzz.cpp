// A settings file in memory (koralink.ini of an earlier installation) on any
// bytes: every line the reader does not own survives a change of a key.
#include <cstdint>
#include <string>

#include "FuzzScene.h"
#include "registration/IniText.h"

namespace {

std::size_t CountLines(const std::string& text) {
    std::size_t lines = 0;
    // Only CRLF pairs are counted, so a last line without one and lines ended by a bare LF are
    // not.
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kl::fuzz::InputReader input({data, size});
    const bool known = input.Number(2) == 1;
    // An odd first byte writes the fixed History/Version. An even one writes one of S0 to S3 with
    // one of K0 to K3, each chosen by a further byte.
    const std::string section = known ? "History" : "S" + std::to_string(input.Number(4));
    const std::string key = known ? "Version" : "K" + std::to_string(input.Number(4));
    const std::string value = "v" + std::to_string(input.Number(100));
    kl::registration::IniText ini(input.Rest());
    const std::size_t linesBefore = CountLines(ini.Text());
    const bool had = ini.HasKey(section, key);

    ini.Write(section, key, value);

    kl::fuzz::Require(ini.HasKey(section, key), "a written key is there");
    const std::string text = ini.Text();
    const std::size_t linesAfter = CountLines(text);
    // A write may add at most two lines, enough for a section line and a key line. A key that
    // already existed must keep the line count unchanged.
    kl::fuzz::Require(linesAfter >= linesBefore && linesAfter <= linesBefore + 2, "no line lost, at most two added");
    kl::fuzz::Require(!had || linesAfter == linesBefore, "a key that was there is replaced in its line");
    // Reading the written text again must find the key and give back exactly the same text.
    kl::registration::IniText again(text);
    kl::fuzz::Require(again.HasKey(section, key) && again.Text() == text, "the text reads back as it was written");
    return 0;
}
