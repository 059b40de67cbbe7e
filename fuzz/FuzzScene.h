// What the conversion fuzz targets share: an in-memory machine with an
// earlier installation in C:\Old and this one in C:\New, the built-in
// language, and a check that ends the run when a property does not hold.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "lang/Language.h"
#include "migration/Conversion.h"
#include "support/MemoryMachine.h"

namespace kl::fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

// Takes the input apart: small numbers first, then the rest as bytes.
class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> data) : data_(data) {}
    std::uint32_t Number(std::uint32_t below) {
        if (data_.empty() || below == 0) return 0;
        const std::uint32_t n = data_[0] % below;
        data_ = data_.subspan(1);
        return n;
    }
    // The next `size` bytes (fewer at the end).
    std::string Bytes(std::size_t size) {
        const std::size_t n = std::min(size, data_.size());
        std::string out(reinterpret_cast<const char*>(data_.data()), n);
        data_ = data_.subspan(n);
        return out;
    }
    std::string Rest() { return Bytes(data_.size()); }

private:
    std::span<const std::uint8_t> data_;
};

struct FuzzScene {
    FuzzScene() {
        machine.files.AddDirectory("C:\\Old\\service");
        machine.files.AddDirectory("C:\\Old\\spr");
        machine.files.AddDirectory("C:\\New\\service");
        machine.files.AddDirectory("C:\\New\\PhoneBooks");
    }

    // One of the failures the machine can be told to cause, or none.
    void MaybeFail(InputReader& input) {
        switch (input.Number(4)) {
            case 1:
                machine.files.FailReadNumber(static_cast<int>(input.Number(8)) + 1);
                break;
            case 2:
                machine.files.FailWriteNumber(static_cast<int>(input.Number(8)) + 1);
                break;
            default:
                break;
        }
    }

    test::MemoryMachine machine;
    lang::Language language{machine.profiles};
    migration::ConversionContext context{machine.files, machine.dialogs, language, {}};
};

}  // namespace kl::fuzz
