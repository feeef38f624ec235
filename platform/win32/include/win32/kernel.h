// kernel32: process and thread identity, sleeping, the tick count, thread-local storage, the temp folder.
#pragma once

#include "win32/types.h"

#define INFINITE 0xFFFFFFFF
#define TLS_OUT_OF_INDEXES ((DWORD)0xFFFFFFFF)

extern "C" {
WIN32_LAYER_API DWORD WINAPI GetCurrentProcessId();
WIN32_LAYER_API DWORD WINAPI GetCurrentThreadId();

WIN32_LAYER_API void WINAPI Sleep(DWORD dwMilliseconds);
WIN32_LAYER_API DWORD WINAPI GetTickCount();

WIN32_LAYER_API DWORD WINAPI TlsAlloc();
WIN32_LAYER_API BOOL WINAPI TlsFree(DWORD dwTlsIndex);
WIN32_LAYER_API LPVOID WINAPI TlsGetValue(DWORD dwTlsIndex);
WIN32_LAYER_API BOOL WINAPI TlsSetValue(DWORD dwTlsIndex, LPVOID lpTlsValue);

WIN32_LAYER_API DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
}
