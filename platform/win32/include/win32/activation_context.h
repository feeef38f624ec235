// Activation contexts: the side-by-side assembly context (from a module's manifest) that decides which
// version of the common controls a thread's calls reach. This layer has one version of everything, so
// activation changes nothing but its own bookkeeping, which the control API reports.
#pragma once

#include "win32/types.h"

#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#endif
#define ERROR_SXS_EARLY_DEACTIVATION 14084L

#define ACTCTX_FLAG_RESOURCE_NAME_VALID 0x00000008
#define ACTCTX_FLAG_HMODULE_VALID 0x00000080
#define ISOLATIONAWARE_MANIFEST_RESOURCE_ID MAKEINTRESOURCEW(2)

struct ACTCTXW {
  ULONG cbSize;
  DWORD dwFlags;
  LPCWSTR lpSource;
  USHORT wProcessorArchitecture;
  WORD wLangId;
  LPCWSTR lpAssemblyDirectory;
  LPCWSTR lpResourceName;
  LPCWSTR lpApplicationName;
  HMODULE hModule;
};
typedef ACTCTXW* PACTCTXW;
typedef const ACTCTXW* PCACTCTXW;

// A context for a module's manifest resource; INVALID_HANDLE_VALUE with ERROR_INVALID_PARAMETER for a
// null or wrongly sized description, or one without a source, module or resource.
WIN32_LAYER_API HANDLE WINAPI CreateActCtxW(PCACTCTXW pActCtx);
WIN32_LAYER_API void WINAPI ReleaseActCtx(HANDLE hActCtx);
// Pushes the context on the calling thread's activation stack; the cookie identifies the activation.
WIN32_LAYER_API BOOL WINAPI ActivateActCtx(HANDLE hActCtx, ULONG_PTR* lpCookie);
// Pops the activation `ulCookie`, which must be the innermost one (else FALSE, ERROR_SXS_EARLY_DEACTIVATION).
WIN32_LAYER_API BOOL WINAPI DeactivateActCtx(DWORD dwFlags, ULONG_PTR ulCookie);
