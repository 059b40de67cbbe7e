// The product's version library: tells the Windows platform family and
// removes the product's driver service. Exported undecorated with the
// standard call convention (krlnkf32.def).

#include <windows.h>

#include <memory>
#include <type_traits>

namespace {

struct ServiceHandleCloser {
    void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleCloser>;

constexpr int kWindows9x = 1;
constexpr int kWindowsNT = 2;
constexpr int kWindows2000OrLater = 3;

// Long enough for a driver to unload, short enough not to hang the installer.
constexpr DWORD kStopTimeoutMs = 15000;
constexpr DWORD kStopPollMs = 250;

void WaitUntilStopped(SC_HANDLE service) {
    SERVICE_STATUS status{};
    for (DWORD waited = 0; waited < kStopTimeoutMs; waited += kStopPollMs) {
        if (!QueryServiceStatus(service, &status) || status.dwCurrentState == SERVICE_STOPPED) return;
        Sleep(kStopPollMs);
    }
}

}  // namespace

// 1 for the Windows 9x family, 2 for Windows NT 4 and older NT versions,
// 3 for Windows 2000 and every later version.
extern "C" int __stdcall GetVer() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = GetVersionExA(&info);
#pragma GCC diagnostic pop
    if (!known || info.dwPlatformId != VER_PLATFORM_WIN32_NT) return kWindows9x;
    return info.dwMajorVersion >= 5 ? kWindows2000OrLater : kWindowsNT;
}

// Stops the named service if it runs and deletes it. A service that does not
// exist counts as removed. The Windows 9x family has no service control
// manager: there is nothing to remove and the call fails quietly.
extern "C" BOOL __stdcall RemoveService(const char* serviceName) {
    if (serviceName == nullptr || *serviceName == '\0') return FALSE;
    ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager) return FALSE;
    ServiceHandle service(OpenServiceA(manager.get(), serviceName, SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
    if (!service) return GetLastError() == ERROR_SERVICE_DOES_NOT_EXIST;

    SERVICE_STATUS status{};
    if (ControlService(service.get(), SERVICE_CONTROL_STOP, &status)) WaitUntilStopped(service.get());
    return DeleteService(service.get()) || GetLastError() == ERROR_SERVICE_MARKED_FOR_DELETE;
}
