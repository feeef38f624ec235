// The harness's fault injection on Windows, through a module's import entries: a replaced entry is put
// back, and a pending fault fails exactly the next calls with the result and last error that our Win32
// layer gives for it, then lets the calls through again.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "import_faults.h"
#include "import_table.h"

namespace {

DWORD WINAPI fixedTickCount() { return 42; }

TEST(ImportTable, AReplacedEntryIsUsedAndPutBack) {
  const std::vector<void**> entries = importEntries(GetModuleHandleW(nullptr), "KERNEL32.dll", "GetTickCount");
  ASSERT_EQ(1u, entries.size());
  void* const bound = *entries[0];
  {
    const ImportReplacement replacement(entries[0], reinterpret_cast<void*>(&fixedTickCount));
    EXPECT_EQ(42u, GetTickCount());
    EXPECT_EQ(bound, replacement.original());
  }
  // (The compiler may keep the entry's function for later calls in this function: the entry is read.)
  EXPECT_EQ(bound, *entries[0]);
  EXPECT_TRUE(importEntries(GetModuleHandleW(nullptr), "kernel32.dll", "NoSuchFunction").empty());
  EXPECT_TRUE(importEntries(GetModuleHandleW(nullptr), "nosuch.dll", "GetTickCount").empty());
}

struct FaultCase {
  const char* name;
  InjectedFault fault;
  // Makes the call; true when it failed with the fault's last error.
  std::function<bool(HWND window)> failed;
};

const FaultCase faultCases[] = {
    {"PostMessage", InjectedFault::PostMessage,
     [](HWND window) {
       SetLastError(0);
       const bool failed = !PostMessageW(window, WM_NULL, 0, 0) && GetLastError() == ERROR_NOT_ENOUGH_QUOTA;
       MSG message;
       while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
       }
       return failed;
     }},
    {"SetWindowPos", InjectedFault::SetWindowPos,
     [](HWND window) {
       SetLastError(0);
       return !SetWindowPos(window, nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOACTIVATE) &&
              GetLastError() == ERROR_ACCESS_DENIED;
     }},
    {"GetDC", InjectedFault::GetDC,
     [](HWND window) {
       SetLastError(0);
       const HDC context = GetDC(window);
       if (context) ReleaseDC(window, context);
       return !context && GetLastError() == ERROR_NOT_ENOUGH_MEMORY;
     }},
    {"CreateRgn", InjectedFault::CreateRgn,
     [](HWND) {
       SetLastError(0);
       const HRGN region = CreateRectRgn(0, 0, 10, 10);
       if (region) DeleteObject(region);
       return !region && GetLastError() == ERROR_NOT_ENOUGH_MEMORY;
     }},
    {"TempPath", InjectedFault::TempPath,
     [](HWND) {
       wchar_t folder[MAX_PATH];
       SetLastError(0);
       return GetTempPathW(MAX_PATH, folder) == 0 && GetLastError() == ERROR_NO_UNICODE_TRANSLATION;
     }},
};

TEST(ImportedCalls, APendingFaultFailsTheNextCallsOnlyAndEndsWithTheReplacement) {
  const HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, window);
  for (const FaultCase& fault : faultCases) {
    SCOPED_TRACE(fault.name);
    {
      const ImportedCalls calls({GetModuleHandleW(nullptr)});
      EXPECT_FALSE(fault.failed(window));
      failNextImportedCalls(fault.fault, 2);
      EXPECT_TRUE(fault.failed(window));
      EXPECT_TRUE(fault.failed(window));
      EXPECT_FALSE(fault.failed(window));
      failNextImportedCalls(fault.fault, 1);
    }
    // The entry is back and nothing is pending.
    EXPECT_FALSE(fault.failed(window));
  }
  DestroyWindow(window);
}

}  // namespace
