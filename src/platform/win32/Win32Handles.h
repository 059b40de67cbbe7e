// The kinds of handle the real machine owns, each a traits type for
// ScopedHandle: what its invalid value is and how it is released.
#pragma once

#include <windows.h>
#include <objbase.h>

#include "platform/win32/ScopedHandle.h"

namespace kl::win32 {

// Files and tool-help snapshots: INVALID_HANDLE_VALUE when not open.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
using KernelHandle = ScopedHandle<KernelHandleTraits>;

// File mappings: null when not open.
struct MappingHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseHandle(h); }
};
using MappingHandle = ScopedHandle<MappingHandleTraits>;

// A view of a file mapping in our address space.
struct MappedViewTraits {
    using Handle = const void*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { UnmapViewOfFile(h); }
};
using MappedView = ScopedHandle<MappedViewTraits>;

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};
using FindHandle = ScopedHandle<FindHandleTraits>;

struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { RegCloseKey(h); }
};
using RegistryKey = ScopedHandle<RegistryKeyTraits>;

struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { FreeLibrary(h); }
};
using ModuleHandle = ScopedHandle<ModuleTraits>;

struct GdiObjectTraits {
    using Handle = HGDIOBJ;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};
using GdiObject = ScopedHandle<GdiObjectTraits>;

struct MemoryDcTraits {
    using Handle = HDC;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};
using MemoryDc = ScopedHandle<MemoryDcTraits>;

// Memory the system allocated with LocalAlloc for us (FormatMessage).
struct LocalMemoryTraits {
    using Handle = HLOCAL;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { LocalFree(h); }
};
using LocalMemory = ScopedHandle<LocalMemoryTraits>;

// Memory the shell allocated with the COM allocator (item lists).
struct CoTaskMemoryTraits {
    using Handle = void*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CoTaskMemFree(h); }
};
using CoTaskMemory = ScopedHandle<CoTaskMemoryTraits>;

// A COM interface pointer; Release drops our reference.
template <class Interface>
struct ComTraits {
    using Handle = Interface*;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { h->Release(); }
};
template <class Interface>
using ComPtr = ScopedHandle<ComTraits<Interface>>;

}  // namespace kl::win32
