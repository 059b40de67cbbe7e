/*
 * Computes SHA-256 through CNG. Sha256Provider::Start opens the algorithm provider once and hands
 * each new CngSha256 its raw handle. Each CngSha256 owns one hash handle, which Add feeds and
 * Finish reads. Each failing NTSTATUS becomes a thrown platform::SystemError that carries the
 * status and the name of the failing call. Each hash holds only the provider's raw handle, not
 * ownership, so the provider has to outlive every hash it started.
 */
#include "platform/win32/Win32Sha256.h"

namespace kl::win32 {
namespace {

// An NTSTATUS failure of CNG as the program's error.
[[noreturn]] void Fail(NTSTATUS status, const char* call) {
    throw platform::SystemError(static_cast<std::uint32_t>(status), std::string(call) + " failed");
}

struct HashTraits {
    using Handle = BCRYPT_HASH_HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { BCryptDestroyHash(h); }
};
using HashHandle = ScopedHandle<HashTraits>;

class CngSha256 : public platform::Sha256 {
public:
    explicit CngSha256(BCRYPT_ALG_HANDLE provider) {
        // The system allocates the hash's object itself.
        if (const NTSTATUS status = BCryptCreateHash(provider, hash_.Receive(), nullptr, 0, nullptr, 0, 0); status < 0)
            Fail(status, "BCryptCreateHash");
    }
    void Add(std::span<const std::byte> bytes) override {
        // Pieces larger than a ULONG cannot come from one read.
        auto* data = reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data()));
        // An NTSTATUS below zero is an error; success and informational values pass.
        if (const NTSTATUS status = BCryptHashData(hash_.Get(), data, static_cast<ULONG>(bytes.size()), 0); status < 0)
            Fail(status, "BCryptHashData");
    }
    platform::Sha256Digest Finish() override {
        platform::Sha256Digest digest{};
        // BCryptFinishHash fills exactly the buffer length it is given, so the digest type's size
        // must match the hash's output length or the call fails. After this call the handle takes
        // no more data.
        if (const NTSTATUS status = BCryptFinishHash(hash_.Get(), digest.data(), digest.size(), 0); status < 0)
            Fail(status, "BCryptFinishHash");
        return digest;
    }

private:
    HashHandle hash_;
};

}  // namespace

std::unique_ptr<platform::Sha256> Sha256Provider::Start() {
    // Only the first Start opens the provider; later calls reuse the handle kept in provider_.
    if (!provider_) {
        if (const NTSTATUS status =
                BCryptOpenAlgorithmProvider(provider_.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr, 0);
            status < 0)
            Fail(status, "BCryptOpenAlgorithmProvider");
    }
    return std::make_unique<CngSha256>(provider_.Get());
}

}  // namespace kl::win32
