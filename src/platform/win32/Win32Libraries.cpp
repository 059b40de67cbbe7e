/*
 * Loads a library by path and gives access to its string and bitmap resources and to its exported
 * functions, called with up to three integer arguments. Win32Libraries::Load wraps the module in a
 * Win32Library, whose ModuleHandle keeps the library loaded for as long as that object lives.
 * Strings and bitmaps come back as copies, so they outlive it. Bitmaps pass through PixelsOf,
 * which reads them as 32-bit top-down rows and then swaps each pixel's red and blue bytes into the
 * Windows colour order.
 */
#include "platform/win32/Win32Libraries.h"

#include <stdexcept>

#include "platform/win32/WideText.h"
#include "platform/win32/Win32Handles.h"

namespace kl::win32 {
namespace {

// A DIB pixel of 32 bits holds blue in its lowest byte; a Windows colour
// value holds red there.
std::uint32_t ColourOf(std::uint32_t pixel) {
    // For example, pixel 0x00112233 gives blue 0x33, green 0x22 and red 0x11, which become
    // 0x00332211; the top byte is dropped.
    const std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return red | (green << 8) | (blue << 16);
}

std::optional<platform::Bitmap> PixelsOf(HBITMAP bitmap) {
    BITMAP shape{};
    if (!GetObjectW(bitmap, sizeof shape, &shape) || shape.bmWidth <= 0 || shape.bmHeight <= 0) return std::nullopt;
    platform::Bitmap picture;
    picture.width = shape.bmWidth;
    picture.height = shape.bmHeight;
    // The multiplication is done in size_t so that a large width times height cannot overflow int.
    // A 300 by 200 bitmap gives 60000 pixels of 4 bytes each, which matches biBitCount 32.
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    // A negative height makes pixels[0] the top-left pixel rather than the bottom-left.
    format.bmiHeader.biHeight = -picture.height;  // rows top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const MemoryDc dc(CreateCompatibleDC(nullptr));
    // GetDIBits answers the number of rows it copied. Anything short of the full height counts as
    // failure, so a partly filled picture is never returned.
    if (!dc || GetDIBits(dc.Get(), bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &format,
                         DIB_RGB_COLORS) != picture.height)
        return std::nullopt;
    for (std::uint32_t& pixel : picture.pixels) pixel = ColourOf(pixel);
    return picture;
}

class Win32Library : public platform::Library {
public:
    explicit Win32Library(ModuleHandle module) : module_(std::move(module)) {}

    std::optional<std::string> StringResource(unsigned id) override {
        // With no buffer LoadStringW hands out the resource's own text.
        const wchar_t* text = nullptr;
        // The text handed out this way is not zero-terminated, so only the returned length bounds
        // it.
        const int length = LoadStringW(module_.Get(), id, reinterpret_cast<LPWSTR>(&text), 0);
        if (length <= 0 || !text) return std::nullopt;
        return Narrow(std::wstring_view(text, static_cast<std::size_t>(length)));
    }

    std::optional<platform::Bitmap> BitmapResource(std::string_view name) override {
        // GdiObject deletes the loaded bitmap when this call returns, after PixelsOf has copied
        // its pixels out.
        const GdiObject bitmap(LoadImageW(module_.Get(), Widen(name).c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        if (!bitmap) return std::nullopt;
        return PixelsOf(static_cast<HBITMAP>(bitmap.Get()));
    }

    bool HasEntry(std::string_view name) override { return Entry(name) != nullptr; }

    // Each argument goes as one pointer-sized integer under the WINAPI convention, and only the
    // low 32 bits of the result come back; std::nullopt means the entry was not found.
    std::optional<std::int32_t> Call(std::string_view entry, std::span<const std::intptr_t> arguments) override {
        using Untyped = void (*)();
        const Untyped function = Entry(entry);
        if (!function) return std::nullopt;
        using Arg = std::intptr_t;
        switch (arguments.size()) {
            case 0:
                return reinterpret_cast<std::int32_t(WINAPI*)()>(function)();
            case 1:
                return reinterpret_cast<std::int32_t(WINAPI*)(Arg)>(function)(arguments[0]);
            case 2:
                return reinterpret_cast<std::int32_t(WINAPI*)(Arg, Arg)>(function)(arguments[0], arguments[1]);
            case 3:
                return reinterpret_cast<std::int32_t(WINAPI*)(Arg, Arg, Arg)>(function)(arguments[0], arguments[1],
                                                                                        arguments[2]);
        }
        // Reached with four or more arguments; the entry was found but is not called.
        throw std::invalid_argument("a library call takes at most three arguments");
    }

private:
    // GetProcAddress needs a zero-terminated name, hence the std::string copy. The answer is null
    // when the library exports no such entry.
    void (*Entry(std::string_view name))() {
        return reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), std::string(name).c_str()));
    }

    ModuleHandle module_;
};

}  // namespace

std::unique_ptr<platform::Library> Win32Libraries::Load(std::string_view path) {
    ModuleHandle module(LoadLibraryW(Widen(path).c_str()));
    if (!module) return nullptr;
    return std::make_unique<Win32Library>(std::move(module));
}

}  // namespace kl::win32
