// Wine, the independent Win32 that the portable tests also run against, differs from documented
// Windows in a few recorded ways. A test skips such a check on Wine only, naming the deviation; on our
// layer, and on Windows, the check always runs.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

namespace win32test {

// Wine's ntdll exports wine_get_version; Windows' does not.
inline bool runningOnWine() {
#ifdef _WIN32
  static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
#else
  return false;
#endif
}

} // namespace win32test

// Ends the test here, as skipped, when it runs on Wine; what it checked so far still counts.
#define SKIP_ON_WINE(deviation)                                                                              \
  if (!win32test::runningOnWine()) {                                                                          \
  } else                                                                                                      \
    GTEST_SKIP() << "Wine differs from documented Windows: " << deviation
