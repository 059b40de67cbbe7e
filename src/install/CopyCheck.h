// The medium's manifest applied to the copy of the install script's files.
// A file the manifest does not list is not copied. A listed file is hashed
// as the copy reads it, piece by piece, and its size and digest compared
// with the manifest once it is written: a difference is a damaged medium,
// which ends the installation. Without a manifest every file is copied as
// it is, unchecked.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "install/InstallContext.h"
#include "platform/Platform.h"
#include "trust/MediumManifest.h"

namespace kl::install {

// A copied file that differs from the medium's manifest; the text names it,
// in the selected language.
class MediumDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The check of one file's copy.
class CopyCheck {
public:
    // Whether the copy of `source` goes ahead. Without a manifest it always
    // does, unchecked; a file the manifest does not list is refused and the
    // run log is told.
    static std::optional<CopyCheck> Admit(const InstallContext& context, std::string_view source);

    // Each piece of the source as the copy reads it, `copied` the bytes read
    // so far with it. A copy tried again from its start (the first piece once
    // more) is hashed anew.
    void Read(std::uint64_t copied, std::span<const std::byte> piece);
    // Once the copy is written, `size` bytes: throws MediumDamaged when the
    // bytes read differ from the manifest's.
    void Verify(std::uint64_t size);

private:
    CopyCheck(const InstallContext& context, std::string_view source, const trust::ListedFile* listed);

    const InstallContext* context_;
    std::string source_;
    const trust::ListedFile* listed_;  // null without a manifest
    std::unique_ptr<platform::Sha256> hash_;
    std::uint64_t hashed_ = 0;  // bytes added to hash_
};

}  // namespace kl::install
