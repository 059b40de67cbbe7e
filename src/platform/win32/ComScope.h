// COM for the whole run of a program: shell links, the shell's folder
// look-ups, starting programs through the shell.
#pragma once

#include <objbase.h>

namespace kl::win32 {

class ComScope {
public:
    ComScope() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ok_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_;
};

}  // namespace kl::win32
