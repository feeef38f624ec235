// Injected failures of the windowing calls: each fails as the real call fails (return value and
// last error, no side effect), for as many calls as asked, and the call after them works again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "win32_control.h"
#include "win32_desktop.h"
#include "window_test_support.h"

namespace {

using usertest::MessageLog;
using win32ctl::Fault;

class WindowingFaults : public testing::Test {
 protected:
  WindowingFaults() {
    win32ctl::reset();
    win32ctl::resetDesktop();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MessageLog::procedure;
    windowClass.lpszClassName = L"FaultWindow";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"FaultWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                              nullptr);
  }
  ~WindowingFaults() override {
    win32ctl::reset();
    win32ctl::resetDesktop();
  }

  HWND window_ = nullptr;
};

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK ignoreHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK countWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

struct FaultCase {
  Fault fault;
  const char* call;
  std::function<bool(HWND window)> attempt;  // true if the call succeeded
  DWORD error;                                // the last error of the injected failure; 0: left alone
};

TEST_F(WindowingFaults, EachFaultFailsItsCallLikeTheRealFailure) {
  const FaultCase cases[] = {
      {Fault::RegisterClass, "RegisterClassW",
       [](HWND) {
         WNDCLASSW windowClass{};
         windowClass.lpfnWndProc = DefWindowProcW;
         windowClass.lpszClassName = L"FaultRegistered";
         const bool registered = RegisterClassW(&windowClass) != 0;
         if (registered) {
           UnregisterClassW(L"FaultRegistered", nullptr);
         }
         return registered;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::CreateWindow, "CreateWindowExW",
       [](HWND) {
         const HWND window =
             CreateWindowExW(0, L"FaultWindow", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
         if (window != nullptr) {
           DestroyWindow(window);
         }
         return window != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::SetHook, "SetWindowsHookExW",
       [](HWND) {
         const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, ignoreHook, nullptr, GetCurrentThreadId());
         if (hook != nullptr) {
           UnhookWindowsHookEx(hook);
         }
         return hook != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::SetSubclass, "SetWindowSubclass",
       [](HWND window) {
         const bool set = SetWindowSubclass(window, passOn, 1, 0) != FALSE;
         RemoveWindowSubclass(window, passOn, 1);
         return set;
       },
       0},
      {Fault::PostMessage, "PostMessageW",
       [](HWND window) {
         const bool posted = PostMessageW(window, WM_USER, 0, 0) != FALSE;
         usertest::pumpMessages();
         return posted;
       },
       ERROR_NOT_ENOUGH_QUOTA},
      {Fault::PostMessage, "PostThreadMessageW",
       [](HWND) {
         const bool posted = PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0) != FALSE;
         usertest::pumpMessages();
         return posted;
       },
       ERROR_NOT_ENOUGH_QUOTA},
      {Fault::GetDC, "GetDC",
       [](HWND window) {
         const HDC dc = GetDC(window);
         ReleaseDC(window, dc);
         return dc != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::CreateFont, "CreateFontW",
       [](HWND) {
         const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Tahoma");
         DeleteObject(font);
         return font != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::EnumWindows, "EnumWindows",
       [](HWND) {
         int count = 0;
         return EnumWindows(countWindow, reinterpret_cast<LPARAM>(&count)) != FALSE && count > 0;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::EnumWindows, "EnumChildWindows",
       [](HWND window) {
         const HWND child = CreateWindowExW(0, L"FaultWindow", L"", WS_CHILD, 0, 0, 9, 9, window,
                                            reinterpret_cast<HMENU>(1), nullptr, nullptr);
         int count = 0;
         const bool enumerated = EnumChildWindows(window, countWindow, reinterpret_cast<LPARAM>(&count)) != FALSE;
         DestroyWindow(child);
         return enumerated && count == 1;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::SetWindowPos, "SetWindowPos",
       [](HWND window) { return SetWindowPos(window, nullptr, 1, 1, 9, 9, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE; },
       ERROR_ACCESS_DENIED},
      {Fault::SetWindowPos, "MoveWindow",
       [](HWND window) { return MoveWindow(window, 2, 2, 9, 9, FALSE) != FALSE; }, ERROR_ACCESS_DENIED},
      {Fault::CreateRgn, "CreateRectRgn",
       [](HWND) {
         const HRGN region = CreateRectRgn(0, 0, 5, 5);
         DeleteObject(region);
         return region != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::CreateRgn, "CreateEllipticRgn",
       [](HWND) {
         const HRGN region = CreateEllipticRgn(0, 0, 5, 5);
         DeleteObject(region);
         return region != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::CreateAccel, "CreateAcceleratorTableW",
       [](HWND) {
         ACCEL entry{FVIRTKEY, 'A', 1};
         const HACCEL table = CreateAcceleratorTableW(&entry, 1);
         DestroyAcceleratorTable(table);
         return table != nullptr;
       },
       ERROR_NOT_ENOUGH_MEMORY},
      {Fault::CopyAccel, "CopyAcceleratorTableW",
       [](HWND) {
         ACCEL entry{FVIRTKEY, 'A', 1};
         const HACCEL table = CreateAcceleratorTableW(&entry, 1);
         EXPECT_EQ(1, CopyAcceleratorTableW(table, nullptr, 0)) << "counting is never failed";
         ACCEL copy{};
         const int copied = CopyAcceleratorTableW(table, &copy, 1);
         DestroyAcceleratorTable(table);
         return copied == 1;
       },
       0},
  };
  for (const FaultCase& faultCase : cases) {
    win32ctl::failNext(faultCase.fault, 2);
    for (int failure = 0; failure < 2; ++failure) {
      SetLastError(0xdead);
      EXPECT_FALSE(faultCase.attempt(window_)) << faultCase.call << " failure " << failure;
      EXPECT_EQ(GetLastError(), faultCase.error != 0 ? faultCase.error : 0xdeadu) << faultCase.call;
    }
    EXPECT_TRUE(faultCase.attempt(window_)) << faultCase.call << " after the injected failures";
  }
}

TEST_F(WindowingFaults, AFailedCreationSendsNoMessage) {
  const MessageLog log({WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE});
  win32ctl::failNext(Fault::CreateWindow, 1);
  EXPECT_EQ(
      CreateWindowExW(0, L"FaultWindow", L"", WS_OVERLAPPEDWINDOW, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_TRUE(log.received().empty());
}

TEST_F(WindowingFaults, AFailedSetWindowPosChangesNothing) {
  const MessageLog log({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED});
  win32ctl::failNext(Fault::SetWindowPos, 1);
  EXPECT_FALSE(SetWindowPos(window_, nullptr, 20, 20, 30, 30, SWP_NOZORDER));
  RECT rect{};
  GetWindowRect(window_, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 50);
  EXPECT_TRUE(log.received().empty());
}

TEST_F(WindowingFaults, AFailedDeleteObjectKeepsTheObject) {
  const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Tahoma");
  win32ctl::failNext(Fault::DeleteObject, 1);
  SetLastError(0xdead);
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetLastError(), 0xdeadu);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_TRUE(DeleteObject(font));
}

TEST_F(WindowingFaults, AFailedSetWindowRgnLeavesTheRegionToTheCaller) {
  const HRGN region = CreateRectRgn(0, 0, 5, 5);
  win32ctl::failNext(Fault::SetWindowRgn, 1);
  SetLastError(0);
  EXPECT_EQ(SetWindowRgn(window_, region, TRUE), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(window_, &box), ERROR);
  EXPECT_EQ(SetWindowRgn(window_, region, TRUE), 1);
}

TEST_F(WindowingFaults, ResetClearsPendingFailures) {
  win32ctl::failNext(Fault::PostMessage, 5);
  win32ctl::reset();
  EXPECT_TRUE(PostMessageW(window_, WM_USER, 0, 0));
}

} // namespace
