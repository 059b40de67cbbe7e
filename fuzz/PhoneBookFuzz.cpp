// Fuzz target: the phone-book conversion on arbitrary old phone books.
#include "FuzzScene.h"
#include "migration/PhoneBookConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kl;
    fuzz::InputReader input({data, size});
    fuzz::FuzzScene scene;
    scene.MaybeFail(input);
    // The split is 0, 698 or 1396, plus one byte's value (0 to 255). The first book may therefore
    // end in a partial tail.
    const std::size_t split = input.Number(3) * 698 + input.Number(698);
    const std::string first = input.Bytes(split), second = input.Rest();
    scene.machine.files.AddFile("C:\\Old\\spr\\a.b.klb", first);
    scene.machine.files.AddFile("C:\\Old\\spr\\c.klb", second);

    migration::ConvertPhoneBooks(scene.context, "4", "C:\\Old", "C:\\New");

    // The old books are only read; both must stay as they were.
    fuzz::Require(scene.machine.files.Contents("C:\\Old\\spr\\a.b.klb") == first, "a.b.klb unchanged");
    fuzz::Require(scene.machine.files.Contents("C:\\Old\\spr\\c.klb") == second, "c.klb unchanged");
    const struct {
        const char* path;
        const std::string& old;
    } books[] = {{"C:\\New\\PhoneBooks\\a.bkl", first}, {"C:\\New\\PhoneBooks\\c.bkl", second}};
    for (const auto& b : books) {
        // An output that was not written, for example after an injected failure, is skipped. One
        // that exists must hold 1121 bytes for each whole 698 input bytes, plus 1121 more.
        // Example: 1400 input bytes give 1121 * 3 = 3363.
        if (!scene.machine.files.Has(b.path)) continue;
        const std::size_t expected = 1121 * (1 + b.old.size() / 698);
        fuzz::Require(scene.machine.files.Contents(b.path).size() == expected, "a header and one entry per entry");
    }
    return 0;
}
