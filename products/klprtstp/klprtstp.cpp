// The product's printer setup library: removes and installs the print queue
// of the product's virtual fax printer. Exported undecorated with the
// standard call convention (klprtstp.def).
//
// What it does, plainly:
// - PrinterDelete deletes the print queue "Koralink Fax" when there is one
//   and leaves printer drivers alone. Its result tells whether the queue is
//   gone (also when there was none).
// - PrinterInstall adds the queue "Koralink Fax" on the port "FILE:" with the
//   driver "Koralink Fax Driver" when the spooler has that driver for this
//   platform. The driver itself does not come with this library: when it is
//   not installed, no queue is added and PrinterInstall still reports
//   success, so that an installation without the driver completes. It
//   reports failure only when the driver is there and the spooler refuses
//   the queue; a queue that already exists counts as success.
// - The platform code picks the driver environment the spooler is asked
//   about: "Windows 4.0" for the Windows 9x family, "Windows NT x86" else.
// - The installer's application object and language file are part of the
//   call contract only: they are never touched, and either may be null.

#include <windows.h>
#include <winspool.h>

#include <memory>

namespace {

constexpr char kQueueName[] = "Koralink Fax";
constexpr char kDriverName[] = "Koralink Fax Driver";
constexpr char kPortName[] = "FILE:";
constexpr char kPrintProcessor[] = "WinPrint";
constexpr char kDataType[] = "RAW";

constexpr int kWindows9x = 1;

struct LocalMemoryFree {
    void operator()(void* memory) const { LocalFree(memory); }
};

char* Text(const char* constant) { return const_cast<char*>(constant); }

const char* DriverEnvironment(int platformCode) {
    return platformCode == kWindows9x ? "Windows 4.0" : "Windows NT x86";
}

bool DriverInstalled(int platformCode) {
    char* environment = Text(DriverEnvironment(platformCode));
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrinterDriversA(nullptr, environment, 1, nullptr, 0, &needed, &count);
    if (needed == 0) return false;
    std::unique_ptr<void, LocalMemoryFree> buffer(LocalAlloc(LMEM_FIXED, needed));
    auto* drivers = static_cast<DRIVER_INFO_1A*>(buffer.get());
    if (!drivers ||
        !EnumPrinterDriversA(nullptr, environment, 1, reinterpret_cast<BYTE*>(drivers), needed, &needed, &count))
        return false;
    for (DWORD i = 0; i < count; ++i) {
        if (drivers[i].pName != nullptr && lstrcmpiA(drivers[i].pName, kDriverName) == 0) return true;
    }
    return false;
}

}  // namespace

extern "C" BOOL __stdcall PrinterDelete(int /*platformCode*/) {
    PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (!OpenPrinterA(Text(kQueueName), &printer, &access)) return GetLastError() == ERROR_INVALID_PRINTER_NAME;
    const BOOL deleted = DeletePrinter(printer);
    ClosePrinter(printer);
    return deleted;
}

extern "C" BOOL __stdcall PrinterInstall(void* /*application*/, int platformCode, void* /*languageFile*/) {
    if (!DriverInstalled(platformCode)) return TRUE;
    PRINTER_INFO_2A queue{};
    queue.pPrinterName = Text(kQueueName);
    queue.pPortName = Text(kPortName);
    queue.pDriverName = Text(kDriverName);
    queue.pPrintProcessor = Text(kPrintProcessor);
    queue.pDatatype = Text(kDataType);
    queue.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&queue));
    if (printer == nullptr) return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
    ClosePrinter(printer);
    return TRUE;
}
