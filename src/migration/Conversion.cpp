/*
 * Helpers for the data conversions: questions, status lines and failure reports take localized
 * texts but show them in stock dialogs, and WriteNewFile removes a file whose writing throws.
 */
#include "migration/Conversion.h"

#include "lang/MessageDialog.h"

namespace kl::migration {

// "4.1" counts, as does "40"; an empty version does not.
bool IsVersion4(std::string_view prevVersion) { return !prevVersion.empty() && prevVersion.front() == '4'; }

bool AskToConvert(const ConversionContext& context, std::string_view builtInText, std::string_view key) {
    const std::string question = context.language.GetLangStr(builtInText, key, lang::SETUP);
    // Only the Yes result gives true; No or any other result declines.
    return lang::ShowStockDialog(context.dialogs, question, platform::DialogType::Confirmation,
                                 lang::mbYes | lang::mbNo) == platform::mrYes;
}

void ShowConversionStatus(const ConversionContext& context, std::string_view builtInText, std::string_view key) {
    if (context.showStatus) context.showStatus(context.language.GetLangStr(builtInText, key, lang::SETUP) + "...");
}

void ReportConversionFailure(const ConversionContext& context, std::string_view builtInText, std::string_view key) {
    const std::string text = context.language.GetLangStr(builtInText, key, lang::SETUP);
    lang::ShowStockDialog(context.dialogs, text, platform::DialogType::Error, lang::mbOK);
}

void WriteNewFile(platform::FileSystem& files, std::string_view path,
                  const std::function<void(platform::OutputFile&)>& write) {
    std::unique_ptr<platform::OutputFile> file = files.CreateFile(path);
    try {
        write(*file);
    } catch (...) {
        // The file is closed before its removal, then the exception goes on to the caller.
        file.reset();
        files.RemoveFile(path);
        throw;
    }
}

}  // namespace kl::migration
