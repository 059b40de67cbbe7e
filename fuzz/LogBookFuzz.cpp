// Fuzz target: the log-book conversion on arbitrary old books.
#include "FuzzScene.h"
#include "migration/LogBookConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kl;
    fuzz::InputReader input({data, size});
    fuzz::FuzzScene scene;
    const std::uint32_t books = input.Number(4);  // which of the two books exist
    scene.MaybeFail(input);
    // Number(919) takes a single byte, so it adds only 0 to 255. Example: bytes 2 and 5 make
    // receive.klg 2 * 919 + 5 = 1843 bytes long, if that much input is left.
    const std::size_t split = input.Number(4) * 919 + input.Number(919);
    const std::string receive = input.Bytes(split), send = input.Rest();
    const char* const receivePath = "C:\\Old\\service\\receive.klg";
    const char* const sendPath = "C:\\Old\\service\\send.klg";
    if (books & 1) scene.machine.files.AddFile(receivePath, receive);
    if (books & 2) scene.machine.files.AddFile(sendPath, send);

    const std::int32_t entries = migration::ConvertLogBooks(scene.context, "4.0", "C:\\Old", "C:\\New");

    // The conversion must leave both old books byte for byte as they were.
    fuzz::Require(!(books & 1) || scene.machine.files.Contents(receivePath) == receive, "receive.klg unchanged");
    fuzz::Require(!(books & 2) || scene.machine.files.Contents(sendPath) == send, "send.klg unchanged");
    const char* const logBook = "C:\\New\\service\\logbook.klg";
    // When no new log book was written, whatever failure was injected, the returned count must be
    // 0.
    if (!scene.machine.files.Has(logBook)) {
        fuzz::Require(entries == 0, "a count without a log book");
        return 0;
    }
    const std::string book = scene.machine.files.Contents(logBook);
    // Each whole 919 bytes of a present old book counts as one entry; a shorter tail counts for
    // none.
    const std::size_t numbered = (books & 1 ? receive.size() / 919 : 0) + (books & 2 ? send.size() / 919 : 0);
    fuzz::Require(entries >= 0 && static_cast<std::size_t>(entries) == numbered, "every old entry counted once");
    // The new book must be whole 812-byte records, at least one more than the numbered entries.
    fuzz::Require(book.size() % 812 == 0 && book.size() / 812 >= 1 + numbered, "whole records only");
    std::uint32_t header = 0;
    // Bytes 708 to 711 are read least significant first as one 32-bit number.
    for (int i = 3; i >= 0; --i) header = (header << 8) | static_cast<std::uint8_t>(book[708 + i]);
    fuzz::Require(header == numbered, "the header counts the numbered entries");
    return 0;
}
