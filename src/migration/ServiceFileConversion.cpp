/*
 * Converts the old service file into the new record layout by streaming each record from a
 * RecordReader into a RecordWriter, then removes the old file only when no SystemError was thrown.
 */
#include "migration/ServiceFileConversion.h"

#include <memory>

#include "migration/RecordLayouts.h"
#include "migration/RecordStream.h"
#include "text/Path.h"

namespace kl::migration {
namespace {

void ConvertServiceFile(platform::FileSystem& files, const std::string& oldPath, const std::string& newPath) {
    const std::unique_ptr<platform::InputFile> oldFile = files.OpenRead(oldPath);
    const std::unique_ptr<platform::OutputFile> newFile = files.CreateFile(newPath);
    RecordReader<OldServiceRecord> reader(*oldFile);
    RecordWriter<ServiceRecord> writer(*newFile);
    while (const OldServiceRecord* old = reader.Next()) {
        ServiceRecord& record = writer.Add();
        // The old record is copied whole into the start of the new one, while Add has already
        // zeroed the rest.
        record.old = *old;
        record.added.Set(0xFFFFFFFF);
    }
    // Without this call, the last, partly filled buffer of records would be dropped when the
    // writer goes.
    writer.Flush();
}

}  // namespace

void ConvertServiceFiles(const ConversionContext& context, std::string_view installDir) {
    const std::string folder = text::JoinPath(installDir, "service");
    const std::string oldPath = text::JoinPath(folder, "korlnk1.kls");
    // When there is no old file, there is nothing to convert and nothing is reported.
    if (!context.files.FileExists(oldPath)) return;
    try {
        ConvertServiceFile(context.files, oldPath, text::JoinPath(folder, "korlnk3.kls"));
    } catch (const platform::SystemError&) {
        ReportConversionFailure(context, "Ошибка при конвертации журнала в новый формат.", "cErrorConvertLogBook");
        return;
    }
    context.files.RemoveFile(oldPath);
}

}  // namespace kl::migration
