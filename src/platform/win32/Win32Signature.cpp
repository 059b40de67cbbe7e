/*
 * Checks a detached PKCS#7 signature against one block of content with
 * CryptVerifyDetachedMessageSignature, and answers only whether that call succeeded.
 */
#include "platform/win32/Win32Signature.h"

#include <windows.h>

#include <wincrypt.h>

namespace kl::win32 {

bool SignatureHolds(std::span<const std::byte> content, std::span<const std::byte> signature) {
    CRYPT_VERIFY_MESSAGE_PARA para{};
    para.cbSize = sizeof para;
    para.dwMsgAndCertEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
    // The call takes arrays of content pieces and their sizes; here each array holds one entry,
    // the whole content.
    const BYTE* pieces[] = {reinterpret_cast<const BYTE*>(content.data())};
    DWORD sizes[] = {static_cast<DWORD>(content.size())};
    // Signer index 0 checks the first signer. The null last argument declines a copy of the
    // signer's certificate.
    return CryptVerifyDetachedMessageSignature(&para, 0, reinterpret_cast<const BYTE*>(signature.data()),
                                               static_cast<DWORD>(signature.size()), 1, pieces, sizes,
                                               nullptr) != FALSE;
}

}  // namespace kl::win32
