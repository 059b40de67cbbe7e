// The system's signature check, as setup uses it on the real machine: crypt32
// takes the signature the build made of the sample medium's manifest with
// openssl, and refuses it for a changed byte of the manifest or of the
// signature.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/Win32System.h"

namespace kl::contract {
namespace {

std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto bytes = std::as_bytes(std::span(text.data(), text.size()));
    return {bytes.begin(), bytes.end()};
}

std::filesystem::path MediumFile(const wchar_t* name) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return (std::filesystem::path(program).parent_path() / KL_STANDARD_MEDIUM_FROM_TESTS / name).lexically_normal();
}

TEST(RealCrypto, TheManifestsSignatureHoldsAndNotForAChangedByte) {
    win32::Win32System system;
    const std::vector<std::byte> manifest = ReadBytes(MediumFile(L"medium.sha256"));
    const std::vector<std::byte> signature = ReadBytes(MediumFile(L"medium.sha256.p7s"));
    ASSERT_FALSE(manifest.empty());
    ASSERT_FALSE(signature.empty());
    EXPECT_TRUE(system.VerifyDetachedSignature(manifest, signature));

    std::vector<std::byte> changed = manifest;
    changed[changed.size() / 2] ^= std::byte{1};
    EXPECT_FALSE(system.VerifyDetachedSignature(changed, signature)) << "a changed manifest";
    std::vector<std::byte> forged = signature;
    forged[forged.size() - 10] ^= std::byte{1};
    EXPECT_FALSE(system.VerifyDetachedSignature(manifest, forged)) << "a changed signature";
    const std::vector<std::byte> none(16, std::byte{0});
    EXPECT_FALSE(system.VerifyDetachedSignature(manifest, none)) << "no signature at all";
}

}  // namespace
}  // namespace kl::contract
