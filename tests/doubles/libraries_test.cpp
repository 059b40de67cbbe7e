// The product's libraries and their doubles, loaded by full path and called
// through GetProcAddress as the setup program does. The build copies the
// product's libraries into "product\" beside this test; the doubles lie
// beside it already.

#include <windows.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using GetVerFn = int(__stdcall*)();
using RemoveServiceFn = BOOL(__stdcall*)(const char*);
using PrinterDeleteFn = BOOL(__stdcall*)(int);
using PrinterInstallFn = BOOL(__stdcall*)(void*, int, void*);

// Folder of the test executable, with a trailing backslash; every product and double DLL path is
// built from it.
std::string TestFolder() {
    std::string path(MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of('\\') + 1);
}

std::string Product(const std::string& name) { return TestFolder() + "product\\" + name; }
std::string Double(const std::string& name) { return TestFolder() + name; }

// Owns one loaded module for its scope. A failed load leaves a null handle, which tests check with
// ASSERT_NE before calling entries, and the destructor frees only a module that was loaded.
class Library {
public:
    explicit Library(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {}
    ~Library() {
        if (handle_) FreeLibrary(handle_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HMODULE Handle() const { return handle_; }
    template <typename Fn>
    Fn Entry(const char* name) const {
        // The cast goes through void* to turn the FARPROC into the requested function type; an
        // absent export yields null.
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
    }

private:
    HMODULE handle_;
};

// A fresh folder for one scenario of a double: its doubles.ini and doubles.log.
class ScratchFolder {
public:
    // Each instance gets a new folder named by process id and by a serial counted across the
    // process; for example, the second one in process 1234 is kl-doubles-1234-2 under the temp
    // folder. No two scenarios share a script or a log.
    ScratchFolder() {
        static int serial = 0;
        std::string temp(MAX_PATH, '\0');
        temp.resize(GetTempPathA(static_cast<DWORD>(temp.size()), temp.data()));
        path_ = temp + "kl-doubles-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial) + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // The copied DLLs and both script files are deleted first because RemoveDirectoryA removes
    // only an empty folder. The copies must already be unloaded, which is why tests declare the
    // folder before their Library objects.
    ~ScratchFolder() {
        for (const std::string& file : files_) DeleteFileA((path_ + file).c_str());
        DeleteFileA((path_ + "doubles.ini").c_str());
        DeleteFileA((path_ + "doubles.log").c_str());
        RemoveDirectoryA(path_.c_str());
    }
    // Copies a DLL into the folder, overwriting any copy of that name, so that it finds this
    // folder's doubles.ini and doubles.log beside it; returns the copy's full path.
    std::string Take(const std::string& source, const std::string& name) {
        files_.push_back(name);
        CopyFileA(source.c_str(), (path_ + name).c_str(), FALSE);
        return path_ + name;
    }
    // Writes one key of doubles.ini through the profile API, the same format the doubles read back
    // with GetPrivateProfileIntA.
    void Script(const char* section, const char* key, const char* value) {
        WritePrivateProfileStringA(section, key, value, (path_ + "doubles.ini").c_str());
    }
    // The log is read in binary mode and the CR of each CRLF line is stripped; a log that was
    // never written yields no lines.
    std::vector<std::string> LogLines() const {
        std::ifstream log(path_ + "doubles.log", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::string path_;
    std::vector<std::string> files_;
};

// Each row pairs a library with an entry that must or must not be exported. Decorated names such
// as GetVer@0 must be absent, so that the stdcall functions are found under their plain names.
// Each of the -no doubles lacks exactly one entry.
TEST(LibraryExports, EachLibraryOffersExactlyItsUndecoratedEntryPoints) {
    struct Row {
        std::string path;
        const char* entry;
        bool present;
    };
    const Row rows[] = {
        /* 0 */ {Product("krlnkf32.dll"), "GetVer", true},
        /* 1 */ {Product("krlnkf32.dll"), "RemoveService", true},
        /* 2 */ {Product("krlnkf32.dll"), "GetVer@0", false},
        /* 3 */ {Product("klprtstp.dll"), "PrinterDelete", true},
        /* 4 */ {Product("klprtstp.dll"), "PrinterInstall", true},
        /* 5 */ {Product("klprtstp.dll"), "PrinterInstall@12", false},
        /* 6 */ {Double("krlnkf32.dll"), "GetVer", true},
        /* 7 */ {Double("krlnkf32.dll"), "RemoveService", true},
        /* 8 */ {Double("krlnkf32-nogetver.dll"), "GetVer", false},
        /* 9 */ {Double("krlnkf32-nogetver.dll"), "RemoveService", true},
        /* 10 */ {Double("krlnkf32-noremoveservice.dll"), "GetVer", true},
        /* 11 */ {Double("krlnkf32-noremoveservice.dll"), "RemoveService", false},
        /* 12 */ {Double("klprtstp.dll"), "PrinterDelete", true},
        /* 13 */ {Double("klprtstp.dll"), "PrinterInstall", true},
        /* 14 */ {Double("klprtstp-nodelete.dll"), "PrinterDelete", false},
        /* 15 */ {Double("klprtstp-nodelete.dll"), "PrinterInstall", true},
        /* 16 */ {Double("klprtstp-noinstall.dll"), "PrinterDelete", true},
        /* 17 */ {Double("klprtstp-noinstall.dll"), "PrinterInstall", false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        Library library(row.path);
        // ASSERT stops the test at the first library that fails to load, since GetProcAddress
        // needs a valid handle.
        ASSERT_NE(library.Handle(), nullptr) << "row " << i << ": " << row.path;
        EXPECT_EQ(GetProcAddress(library.Handle(), row.entry) != nullptr, row.present)
            << "row " << i << ": " << row.path << " " << row.entry;
    }
}

TEST(VersionLibrary, TellsWindows2000OrLaterAndToleratesAMissingService) {
    Library library(Product("krlnkf32.dll"));
    ASSERT_NE(library.Handle(), nullptr);
    // The tests run on an NT system of version 5 or later (Wine reports one).
    EXPECT_EQ(library.Entry<GetVerFn>("GetVer")(), 3);
    // RemoveService must report success even for a service that does not exist.
    EXPECT_TRUE(library.Entry<RemoveServiceFn>("RemoveService")("KlNoSuchService"));
}

TEST(PrinterLibrary, WithoutTheProductDriverReportsSuccessAndAddsNoQueue) {
    Library library(Product("klprtstp.dll"));
    ASSERT_NE(library.Handle(), nullptr);
    // Only the address is passed, as a non-null application object.
    int application = 0;
    EXPECT_TRUE(library.Entry<PrinterDeleteFn>("PrinterDelete")(3));
    EXPECT_TRUE(library.Entry<PrinterInstallFn>("PrinterInstall")(&application, 3, nullptr));
    HANDLE printer = nullptr;
    // Opening the queue by its name must fail, which shows that PrinterInstall added no queue.
    EXPECT_FALSE(OpenPrinterA(const_cast<char*>("Koralink Fax"), &printer, nullptr));
}

TEST(LibraryDoubles, AnswerFromTheirScriptAndRecordEveryCallInOrder) {
    ScratchFolder folder;
    // PlatformCode 2 replaces the default of 3 returned by GetVer, and InstallResult 0 makes both
    // PrinterInstall calls below return FALSE.
    folder.Script("krlnkf32", "PlatformCode", "2");
    folder.Script("klprtstp", "InstallResult", "0");
    // The libraries are declared after the folder, so they are freed before its destructor deletes
    // the copies.
    Library version(folder.Take(Double("krlnkf32.dll"), "krlnkf32.dll"));
    Library printer(folder.Take(Double("klprtstp.dll"), "klprtstp.dll"));
    int application = 0;
    int languageFile = 0;

    EXPECT_EQ(version.Entry<GetVerFn>("GetVer")(), 2);
    version.Entry<RemoveServiceFn>("RemoveService")("KlDrv32");
    printer.Entry<PrinterDeleteFn>("PrinterDelete")(2);
    EXPECT_FALSE(printer.Entry<PrinterInstallFn>("PrinterInstall")(&application, 2, nullptr));
    EXPECT_FALSE(printer.Entry<PrinterInstallFn>("PrinterInstall")(nullptr, 1, &languageFile));

    // Lines follow call order, and the two objects appear only as null or nonnull: &application
    // with nullptr gives app=nonnull and langIni=null.
    const std::vector<std::string> expected = {
        "GetVer -> 2",
        "RemoveService KlDrv32",
        "PrinterDelete 2",
        "PrinterInstall app=nonnull 2 langIni=null",
        "PrinterInstall app=null 1 langIni=nonnull",
    };
    EXPECT_EQ(folder.LogLines(), expected);
}

// With no doubles.ini, each double falls back on its default: 3 for GetVer and 1, that is TRUE,
// for PrinterInstall.
TEST(LibraryDoubles, WithoutScriptAnswerAsOnWindows2000WithASucceedingInstall) {
    ScratchFolder folder;
    Library version(folder.Take(Double("krlnkf32.dll"), "krlnkf32.dll"));
    Library printer(folder.Take(Double("klprtstp.dll"), "klprtstp.dll"));
    int application = 0;
    EXPECT_EQ(version.Entry<GetVerFn>("GetVer")(), 3);
    EXPECT_TRUE(printer.Entry<PrinterInstallFn>("PrinterInstall")(&application, 3, nullptr));
}

// Returns the string resource, or (missing) when LoadStringA finds none, so rows can expect that
// text.
std::string ResourceString(HMODULE library, UINT id) {
    char buffer[255] = "";
    return LoadStringA(library, id, buffer, sizeof buffer) > 0 ? buffer : "(missing)";
}

TEST(ResourceLibraries, CarryTheirStringsAndPictures) {
    struct Row {
        std::string path;
        const char* title;
        const char* edition;
        const char* backdrop;
        bool logo;
    };
    // Row 3 lacks every string and row 2 lacks only the LEFTUP bitmap; the backdrop string is
    // compared as stored text, including one that is not a number.
    const Row rows[] = {
        /* 0 */ {Product("res.dll"), "Koralink", "standard", "6697728", true},
        /* 1 */ {Product("res-clientserver.dll"), "Koralink", "clientserver", "6697728", true},
        /* 2 */ {Double("res-nologo.dll"), "Koralink", "standard", "6697728", false},
        /* 3 */ {Double("res-nostrings.dll"), "(missing)", "(missing)", "(missing)", true},
        /* 4 */ {Double("res-badcolour.dll"), "Koralink", "standard", "blue", true},
        /* 5 */ {Double("res-red.dll"), "Koralink", "standard", "255", true},
        /* 6 */ {Double("res-mixedcase-clientserver.dll"), "Koralink", "ClientServer", "6697728", true},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        Library library(row.path);
        ASSERT_NE(library.Handle(), nullptr) << "row " << i << ": " << row.path;
        EXPECT_EQ(ResourceString(library.Handle(), 101), row.title) << "row " << i;
        EXPECT_EQ(ResourceString(library.Handle(), 103), row.edition) << "row " << i;
        EXPECT_EQ(ResourceString(library.Handle(), 110), row.backdrop) << "row " << i;
        for (const char* name : {"LEFTUP", "DOWNRIGHT", "WIZARD"}) {
            HBITMAP bitmap = LoadBitmapA(library.Handle(), name);
            // Only LEFTUP depends on the row; DOWNRIGHT and WIZARD must load from every library.
            const bool expected = row.logo || std::string(name) != "LEFTUP";
            EXPECT_EQ(bitmap != nullptr, expected) << "row " << i << ": " << name;
            // Each bitmap is a GDI object, so it is deleted at once to keep the loop from leaking
            // it.
            if (bitmap) DeleteObject(bitmap);
        }
    }
}

// Pixels are stored row by row from the top, so At(x, y) is element y*width+x; in a picture 164
// wide, (3, 2) is element 331.
struct Picture {
    LONG width = 0;
    LONG height = 0;
    std::vector<COLORREF> pixels;  // top-down rows

    COLORREF At(LONG x, LONG y) const { return pixels[y * width + x]; }
};

// Loads a bitmap of res.dll, optionally flood-fills it from (0, 0) with the
// given colour the way the backdrop does, and reads its pixels back.
Picture LoadPicture(const char* name, const COLORREF* fill) {
    // res.dll is loaded again on each call and freed on return, after the bitmap's pixels have
    // been copied out.
    Library library(Product("res.dll"));
    Picture picture;
    HBITMAP bitmap = LoadBitmapA(library.Handle(), name);
    // A missing bitmap yields an empty picture of zero size, which the fill test catches with its
    // pixels.empty check.
    if (!bitmap) return picture;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;

    HDC dc = CreateCompatibleDC(nullptr);
    // Selecting the bitmap into a memory DC lets GDI fill it in place.
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    if (fill) {
        HBRUSH brush = CreateSolidBrush(*fill);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // FLOODFILLSURFACE fills with the selected brush every connected pixel that has the
        // corner's colour, so the fill spreads over the background and stops at the first other
        // colour.
        ExtFloodFill(dc, 0, 0, GetPixel(dc, 0, 0), FLOODFILLSURFACE);
        // SelectObject returns the new brush when the old one goes back in, and that brush is
        // deleted.
        DeleteObject(SelectObject(dc, oldBrush));
    }
    // The bitmap is deselected before GetDIBits, which must not be called on a bitmap selected
    // into a DC.
    SelectObject(dc, oldBitmap);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    // A negative height asks for top-down rows, matching the indexing of At.
    format.bmiHeader.biHeight = -picture.height;
    format.bmiHeader.biPlanes = 1;
    // At 32 bits per pixel each pixel is one RGBQUAD and rows need no padding.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> quads(picture.width * picture.height);
    GetDIBits(dc, bitmap, 0, picture.height, quads.data(), &format, DIB_RGB_COLORS);
    // RGBQUAD stores blue first, so each pixel is rebuilt as a COLORREF to compare with values
    // made by RGB.
    for (const RGBQUAD& q : quads) picture.pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    DeleteDC(dc);
    DeleteObject(bitmap);
    return picture;
}

TEST(ResourcePictures, WizardPictureFillsItsPlaceBesideTheWizard) {
    const Picture wizard = LoadPicture("WIZARD", nullptr);
    EXPECT_EQ(wizard.width, 164);
    EXPECT_EQ(wizard.height, 314);
}

TEST(ResourcePictures, BackdropFillFromTheCornerReplacesTheWholeBackground) {
    const COLORREF red = RGB(255, 0, 0);
    for (const char* name : {"LEFTUP", "DOWNRIGHT"}) {
        // The background is the corner colour before the fill; afterwards no pixel anywhere may
        // still have it.
        const COLORREF background = LoadPicture(name, nullptr).At(0, 0);
        const Picture filled = LoadPicture(name, &red);
        ASSERT_FALSE(filled.pixels.empty()) << name;
        EXPECT_EQ(filled.At(0, 0), red) << name;
        EXPECT_EQ(filled.At(filled.width - 1, filled.height - 1), red) << name;
        size_t left = 0;
        size_t picture = 0;
        for (COLORREF pixel : filled.pixels) {
            left += pixel == background;
            // Pixels that are not red belong to the picture itself; more than a quarter of them
            // must remain, or the fill has flooded past the background.
            picture += pixel != red;
        }
        EXPECT_EQ(left, 0u) << name << ": background pixels the fill cannot reach";
        // Sentinel: the fill must not have flooded the picture itself.
        EXPECT_GT(picture, filled.pixels.size() / 4) << name;
    }
}

}  // namespace
