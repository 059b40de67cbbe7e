// COM for the calling thread for the life of the object, unless the thread
// has it already in another apartment (then that one serves).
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
