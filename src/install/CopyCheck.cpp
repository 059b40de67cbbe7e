/*
 * Admits or refuses each copy by the medium's manifest, hashes a listed file's pieces as they are
 * read, and checks its size and digest once it is written.
 */
#include "install/CopyCheck.h"

#include "lang/Format.h"

namespace kl::install {

CopyCheck::CopyCheck(const InstallContext& context, std::string_view source, const trust::ListedFile* listed)
    : context_(&context),
      source_(source),
      listed_(listed),
      hash_(listed ? context.machine.system.StartSha256() : nullptr) {}

std::optional<CopyCheck> CopyCheck::Admit(const InstallContext& context, std::string_view source) {
    const std::optional<trust::MediumManifest>& manifest = context.env.manifest;
    if (!manifest) return CopyCheck(context, source, nullptr);
    const trust::ListedFile* listed = manifest->Find(context.config.SourceDir, source);
    if (!listed) {
        context.screens.Note("not copied: " + std::string(source) + " is not in the medium's manifest");
        return std::nullopt;
    }
    return CopyCheck(context, source, listed);
}

void CopyCheck::Read(std::uint64_t copied, std::span<const std::byte> piece) {
    if (!listed_) return;
    // When copied equals the piece's size, this is the copy's first piece; any bytes hashed before
    // it belong to an earlier attempt, so the hash starts over, for example on a retry after 8192
    // bytes were read.
    if (copied == piece.size() && hashed_ > 0) {
        hash_ = context_->machine.system.StartSha256();
        hashed_ = 0;
    }
    hash_->Add(piece);
    hashed_ += piece.size();
}

void CopyCheck::Verify(std::uint64_t size) {
    if (!listed_) return;
    // The size is compared first, so the digest is finished only for a file of the listed size.
    if (size == listed_->size && hash_->Finish() == listed_->digest) return;
    const lang::Language& language = context_->language;
    throw MediumDamaged(lang::FormatText(
        language.GetLangStr("Файл %s не соответствует описи носителя: установочный носитель повреждён.",
                            "cMediumDamaged", lang::SETUP),
        {source_}));
}

}  // namespace kl::install
