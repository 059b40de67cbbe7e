// SHA-256 through the system's hashing (CNG, bcrypt.dll), which uses the
// processor's SHA instructions where they exist.
#pragma once

#include <windows.h>

#include <bcrypt.h>

#include <memory>

#include "platform/Platform.h"
#include "platform/win32/ScopedHandle.h"

namespace kl::win32 {

struct AlgorithmTraits {
    using Handle = BCRYPT_ALG_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { BCryptCloseAlgorithmProvider(h, 0); }
};
using AlgorithmProvider = ScopedHandle<AlgorithmTraits>;

// The provider of SHA-256, opened on first use and kept for every hash after.
class Sha256Provider {
public:
    // A new hash; throws platform::SystemError when the system has none.
    std::unique_ptr<platform::Sha256> Start();

private:
    AlgorithmProvider provider_;
};

}  // namespace kl::win32
