// The product's libraries, with each call into them named in the journal as
// a change without a way back: what a library does to the machine (the
// printer, the driver service) is its own and cannot be undone from here.
#pragma once

#include "journal/Journal.h"

namespace kl::journal {

class JournalLibraries : public platform::Libraries {
public:
    JournalLibraries(platform::Libraries& inner, Journal& journal) : inner_(inner), journal_(journal) {}

    std::unique_ptr<platform::Library> Load(std::string_view path) override;

private:
    platform::Libraries& inner_;
    Journal& journal_;
};

// How a call is named: the library's file name, a blank and the entry point
// ("klprtstp.dll PrinterDelete").
std::string LibraryCallName(std::string_view libraryPath, std::string_view entry);

}  // namespace kl::journal
