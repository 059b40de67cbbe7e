// Libraries loaded at run time: their string and bitmap resources and their
// exported functions.
#pragma once

#include "platform/Platform.h"

namespace kl::win32 {

class Win32Libraries : public platform::Libraries {
public:
    // LoadLibraryW of the full path given; null when it cannot be loaded.
    std::unique_ptr<platform::Library> Load(std::string_view path) override;
};

}  // namespace kl::win32
