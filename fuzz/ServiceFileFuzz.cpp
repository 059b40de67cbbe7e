// Fuzz target: the service-file conversion on an arbitrary old file.
#include "FuzzScene.h"
#include "migration/ServiceFileConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kl;
    fuzz::InputReader input({data, size});
    fuzz::FuzzScene scene;
    scene.MaybeFail(input);
    const std::string old = input.Rest();
    // The old file sits in the new installation's service folder, and only that folder is passed
    // to the conversion.
    const char* const oldPath = "C:\\New\\service\\korlnk1.kls";
    const char* const newPath = "C:\\New\\service\\korlnk3.kls";
    scene.machine.files.AddFile(oldPath, old);

    migration::ConvertServiceFiles(scene.context, "C:\\New");

    // When the old file is still there, it must be untouched and exactly one message shown.
    if (scene.machine.files.Has(oldPath)) {
        fuzz::Require(scene.machine.files.Contents(oldPath) == old, "a kept old file is unchanged");
        fuzz::Require(scene.machine.dialogs.Shown().size() == 1, "a kept old file comes with a message");
        return 0;
    }
    const std::string converted = scene.machine.files.Contents(newPath);
    // Each whole 44 bytes becomes 60: the same 44, then four 0xFF bytes and twelve zero bytes. A
    // shorter tail is dropped. Example: 100 input bytes give 2 records, 120 bytes out.
    const std::size_t records = old.size() / 44;
    fuzz::Require(converted.size() == records * 60, "one new record per old record");
    for (std::size_t i = 0; i < records; ++i) {
        fuzz::Require(converted.compare(i * 60, 44, old, i * 44, 44) == 0, "the old bytes come first");
        fuzz::Require(converted.compare(i * 60 + 44, 16, std::string("\xFF\xFF\xFF\xFF") + std::string(12, '\0')) == 0,
                      "then -1 and twelve zero bytes");
    }
    return 0;
}
