// The Microsoft C run time's wide-character extensions that the plug-in calls. On Windows they come
// from <stdio.h>, <wchar.h> and <stdlib.h>.
//
// Printf formats: in the Microsoft CRT %s in a wide format takes a wide string, in glibc a narrow
// one. Write %ls for wide strings: it means the same on both.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cwchar>

#include "win32/types.h"

typedef int errno_t;

#define _NLSCMPERROR 0x7FFFFFFF

extern "C" {
// An invalid-parameter handler, as the Windows build's toolchain declares it. The Windows build's C run
// time is msvcrt.dll, which exports no setter: MinGW-w64's _set_invalid_parameter_handler only keeps the
// handler in a variable of the program, and no msvcrt.dll function ever calls it. So it is here.
typedef void (*_invalid_parameter_handler)(const wchar_t* expression, const wchar_t* function,
                                           const wchar_t* file, unsigned int line, uintptr_t reserved);
// Keeps the handler (never called) and returns the one it replaces.
WIN32_LAYER_API _invalid_parameter_handler _set_invalid_parameter_handler(_invalid_parameter_handler handler);

// Formats into buf, which holds n characters including the terminating NUL. Returns the number of
// characters written without the NUL. As msvcrt.dll, it fails and the program goes on: output longer than
// n - 1 leaves an empty string in buf, sets errno to ERANGE and returns -1; a null buf or format, or
// n == 0, sets errno to EINVAL and returns -1 (an empty string in buf where there is one).
WIN32_LAYER_API int swprintf_s(wchar_t* buf, size_t n, const wchar_t* format, ...);
WIN32_LAYER_API int vswprintf_s(wchar_t* buf, size_t n, const wchar_t* format, va_list args);

// Opens a file with a Microsoft CRT mode: "r", "w" or "a", then optionally "t" (text, the default),
// "b" (binary) or "+" (binary modes only), then optionally ", ccs=UTF-8" for "w" and "a" (spaces
// around the comma and the '=' are allowed). Text mode writes "\n" as "\r\n" and reads "\r\n" as
// "\n". With ccs=UTF-8, wide output is written as UTF-8 and a new or empty file starts with the
// UTF-8 byte order mark. Returns 0 or an errno value (EINVAL for modes this layer does not support,
// among them reading with ccs= and appending as UTF-8 to a file that starts with a UTF-16 BOM).
WIN32_LAYER_API errno_t _wfopen_s(FILE** stream, const wchar_t* filename, const wchar_t* mode);

// As the Microsoft CRT: leading white space, an optional sign, digits in the base up to the first
// other character (0 when there are none, with *end = s). Out of range: _UI64_MAX and ERANGE.
WIN32_LAYER_API unsigned __int64 _wcstoui64(const wchar_t* s, wchar_t** end, int base);
WIN32_LAYER_API int _wtoi(const wchar_t* s);

// Case-insensitive comparisons by code units after towlower.
WIN32_LAYER_API int _wcsicmp(const wchar_t* a, const wchar_t* b);
WIN32_LAYER_API int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t count);
}
