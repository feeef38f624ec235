// kernel32: loading modules and finding them by name or by an address inside them.
// An HMODULE is the module's image base address, as on Windows.
#pragma once

#include "win32/types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

extern "C" {
WIN32_LAYER_API HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);
WIN32_LAYER_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
WIN32_LAYER_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WIN32_LAYER_API BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule);

WIN32_LAYER_API HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName);
WIN32_LAYER_API BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
WIN32_LAYER_API DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
}
