// The windowing control API: the message pump (with a budget shared by nested loops), resetting the
// desktop, what is queued, hooked and subclassed, windows of another process, the screen DPI, fonts and
// WM_CANCELMODE on request; and the count of exceptions that left a callback.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "win32_control.h"
#include "win32_desktop.h"
#include "window_test_support.h"

namespace {

using usertest::MessageLog;
using usertest::Window;
using usertest::WindowClass;

class DesktopControl : public testing::Test {
 protected:
  DesktopControl() { win32ctl::resetDesktop(); }
  ~DesktopControl() override { win32ctl::resetDesktop(); }
};

int paints = 0;
bool validatePaint = true;

LRESULT CALLBACK paintCounter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  if (message == WM_PAINT) {
    ++paints;
    if (!validatePaint) {
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DesktopControl, PumpMessagesDispatchesUntilNothingIsLeftToDo) {
  const WindowClass windowClass(L"PumpWindow", paintCounter);
  const Window window(L"PumpWindow", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 50, 50});
  win32ctl::pumpMessages();
  paints = 0;
  validatePaint = true;
  const MessageLog log({WM_USER + 1, WM_PAINT});
  PostMessageW(window, WM_USER + 1, 0, 0);
  InvalidateRect(window, nullptr, FALSE);
  EXPECT_EQ(win32ctl::pumpMessages(), 2u);
  EXPECT_EQ(log.received(), (std::vector<usertest::Received>{{window, WM_USER + 1}, {window, WM_PAINT}}));
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(DesktopControl, PumpMessagesStopsAtAPaintThatChangesNothingAndAtQuit) {
  const WindowClass windowClass(L"PumpStall", paintCounter);
  const Window window(L"PumpStall", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 50, 50});
  validatePaint = false;
  paints = 0;
  EXPECT_EQ(win32ctl::pumpMessages(), 1u);
  EXPECT_EQ(paints, 1);
  validatePaint = true;
  win32ctl::pumpMessages();

  PostQuitMessage(7);
  PostMessageW(window, WM_USER + 2, 0, 0);
  EXPECT_EQ(win32ctl::pumpMessages(), 1u);
  MSG message{};
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0) << "WM_QUIT is left for the caller's loop";
  EXPECT_EQ(message.wParam, 7u);
}

TEST_F(DesktopControl, ResetDesktopDestroysEverythingSilently) {
  const MessageLog log({WM_DESTROY, WM_NCDESTROY});
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MessageLog::procedure;
  windowClass.lpszClassName = L"ResetWindow";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  const HWND window = CreateWindowExW(0, L"ResetWindow", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  const HWND button = CreateWindowExW(0, L"Button", L"", WS_CHILD, 0, 0, 9, 9, window, reinterpret_cast<HMENU>(1),
                                      nullptr, nullptr);
  const HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, [](int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }, nullptr, GetCurrentThreadId());
  ACCEL entry{FVIRTKEY, 'A', 1};
  const HACCEL accelerators = CreateAcceleratorTableW(&entry, 1);
  const HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0, L"Tahoma");
  PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0);
  PostQuitMessage(5);
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  EXPECT_GT(win32ctl::gdiObjectCount(), 0u);

  win32ctl::resetDesktop();
  EXPECT_TRUE(log.received().empty()) << "no message on the way out";
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(button));
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  EXPECT_EQ(CopyAcceleratorTableW(accelerators, nullptr, 0), 0);
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_EQ(win32ctl::gdiObjectCount(), 0u);
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "neither posted messages nor the quit";
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_NE(RegisterClassW(&windowClass), 0) << "the class registration went too";
  EXPECT_NE(CreateWindowExW(0, L"Button", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr), nullptr)
      << "the standard classes stay";
  EXPECT_NE(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), 0u) << "and so do the stock objects";
}

// Deleting a region that a window owns is refused and counted: the fault shows instead of hiding.
// A control that paints gives its paint DC back: the count of live GDI objects is what it was.
TEST_F(DesktopControl, APaintingControlLeavesNoDeviceContextBehind) {
  const WindowClass windowClass(L"PaintedControlParent");
  const Window parent(L"PaintedControlParent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const Window edit(L"Edit", WS_CHILD | WS_VISIBLE, parent, 5);
  win32ctl::pumpMessages();
  const std::size_t before = win32ctl::gdiObjectCount();
  InvalidateRect(edit, nullptr, TRUE);
  UpdateWindow(edit);
  EXPECT_EQ(win32ctl::gdiObjectCount(), before);
}

TEST_F(DesktopControl, DeletingARegionAWindowOwnsIsRefusedAndCounted) {
  const Window window(L"Button", WS_POPUP);
  const HRGN region = CreateRectRgn(0, 0, 5, 5);
  ASSERT_EQ(SetWindowRgn(window, region, FALSE), 1);
  EXPECT_EQ(win32ctl::refusedRegionDeletes(), 0u);
  EXPECT_FALSE(DeleteObject(region));
  EXPECT_EQ(win32ctl::refusedRegionDeletes(), 1u);
  EXPECT_EQ(GetWindowRgnBox(window, nullptr), ERROR);
  RECT box{};
  EXPECT_EQ(GetWindowRgnBox(window, &box), SIMPLEREGION) << "the window keeps its shape";
  EXPECT_EQ(GetObjectType(region), static_cast<DWORD>(OBJ_REGION));
  win32ctl::resetDesktop();
  EXPECT_EQ(win32ctl::refusedRegionDeletes(), 0u);
}

int textRequests = 0;

LRESULT CALLBACK countTextRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH) {
    ++textRequests;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(DesktopControl, WindowsOfAnotherProcessLookAndBehaveForeign) {
  const WindowClass windowClass(L"ForeignWindow", countTextRequests);
  const Window window(L"ForeignWindow", WS_POPUP);
  SetWindowTextW(window, L"Host");
  win32ctl::setOtherProcess(window, true);
  DWORD processId = 0;
  EXPECT_EQ(GetWindowThreadProcessId(window, &processId), GetCurrentThreadId());
  EXPECT_NE(processId, GetCurrentProcessId());
  textRequests = 0;
  wchar_t title[8] = {};
  EXPECT_EQ(GetWindowTextW(window, title, 8), 4);
  EXPECT_STREQ(title, L"Host");
  EXPECT_EQ(GetWindowTextLengthW(window), 4);
  EXPECT_EQ(textRequests, 0) << "read without sending WM_GETTEXT";
  EXPECT_FALSE(SetWindowSubclass(window, passOn, 1, 0));
  SetLastError(0);
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW)), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

  win32ctl::setOtherProcess(window, false);
  GetWindowThreadProcessId(window, &processId);
  EXPECT_EQ(processId, GetCurrentProcessId());
}

TEST_F(DesktopControl, ScreenDpiIsSettable) {
  const HDC screen = GetDC(nullptr);
  win32ctl::setScreenDpi(144);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 144);
  EXPECT_EQ(MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72), 18);
  win32ctl::resetDesktop();
  const HDC again = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(again, LOGPIXELSY), 96) << "reset to the default";
  ReleaseDC(nullptr, again);
}

TEST_F(DesktopControl, FontInfoReadsBackALiveFont) {
  const HFONT font = CreateFontW(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 0, L"Segoe UI");
  const std::optional<LOGFONTW> info = win32ctl::fontInfo(font);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->lfHeight, -15);
  EXPECT_EQ(info->lfWeight, FW_BOLD);
  EXPECT_STREQ(info->lfFaceName, L"Segoe UI");
  DeleteObject(font);
  EXPECT_FALSE(win32ctl::fontInfo(font).has_value());
}

LRESULT CALLBACK recordCancel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DesktopControl, CancelModeGoesToTheFocusAndTheCaptureWindow) {
  const WindowClass windowClass(L"CancelWindow", recordCancel);
  const Window parent(L"CancelWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const Window focus(L"CancelWindow", WS_CHILD | WS_VISIBLE, parent, 1);
  const Window capture(L"CancelWindow", WS_CHILD | WS_VISIBLE, parent, 2);
  SetFocus(focus);
  SetCapture(capture);
  const MessageLog log({WM_CANCELMODE});
  win32ctl::cancelMode();
  EXPECT_EQ(log.received(), (std::vector<usertest::Received>{{focus, WM_CANCELMODE}, {capture, WM_CANCELMODE}}));
  EXPECT_EQ(GetCapture(), nullptr) << "DefWindowProcW released the capture";
}

std::size_t* sharedBudget = nullptr;
int nestedLoops = 0;

// Each WM_USER posts the next one and runs a nested loop that shares the budget: a loop that never idles.
LRESULT CALLBACK repostAndPump(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_USER) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  PostMessageW(window, WM_USER, 0, 0);
  ++nestedLoops;
  win32ctl::pumpMessages(*sharedBudget);
  return 0;
}

TEST_F(DesktopControl, PumpMessagesWithABudgetStopsEveryLoopSharingItOnceItIsSpent) {
  const WindowClass windowClass(L"Reposting", repostAndPump);
  const Window window(L"Reposting", WS_POPUP);
  win32ctl::pumpMessages();
  std::size_t budget = 40;
  sharedBudget = &budget;
  nestedLoops = 0;
  PostMessageW(window, WM_USER, 0, 0);
  EXPECT_EQ(win32ctl::pumpMessages(budget), 1u) << "the outer loop dispatched one; the nested ones the rest";
  EXPECT_EQ(budget, 0u);
  EXPECT_EQ(nestedLoops, 40);
  EXPECT_EQ(win32ctl::queuedMessages().size(), 1u) << "the last post is still waiting";
  EXPECT_EQ(win32ctl::pumpMessages(budget), 0u) << "a spent budget dispatches nothing";
  win32ctl::resetDesktop();
}

TEST_F(DesktopControl, QueuedMessagesListsPostedThenInputMessagesWithoutTakingThem) {
  const Window window(L"Static", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{0, 0, 50, 50});
  win32ctl::pumpMessages();
  PostMessageW(window, WM_USER + 1, 1, 0);
  PostMessageW(window, WM_USER + 2, 2, 0);
  const std::vector<MSG> queued = win32ctl::queuedMessages();
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].hwnd, window.get());
  EXPECT_EQ(queued[0].message, WM_USER + 1u);
  EXPECT_EQ(queued[1].wParam, 2u);
  EXPECT_EQ(win32ctl::queuedMessages().size(), 2u);
  EXPECT_EQ(win32ctl::pumpMessages(), 2u);
  EXPECT_TRUE(win32ctl::queuedMessages().empty());
}

TEST_F(DesktopControl, HookAndSubclassCountsFollowInstallationAndRemoval) {
  const Window window(L"Static", WS_POPUP);
  EXPECT_EQ(win32ctl::hookCount(), 0u);
  EXPECT_EQ(win32ctl::subclassCount(), 0u);
  {
    const usertest::GetMessageHook hook([](int code, WPARAM wParam, LPARAM lParam) {
      return CallNextHookEx(nullptr, code, wParam, lParam);
    });
    EXPECT_EQ(win32ctl::hookCount(), 1u);
    ASSERT_TRUE(SetWindowSubclass(window, passOn, 1, 0));
    ASSERT_TRUE(SetWindowSubclass(window, passOn, 2, 0));
    ASSERT_TRUE(SetWindowSubclass(window, passOn, 2, 5)) << "the same pair again only updates its data";
    EXPECT_EQ(win32ctl::subclassCount(), 2u);
    RemoveWindowSubclass(window, passOn, 1);
    EXPECT_EQ(win32ctl::subclassCount(), 1u);
  }
  EXPECT_EQ(win32ctl::hookCount(), 0u);
  win32ctl::resetDesktop();
  EXPECT_EQ(win32ctl::subclassCount(), 0u);
}

LRESULT CALLBACK throwOnUser(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    throw std::runtime_error("from the window procedure");
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(DesktopControl, AnExceptionLeavingACallbackPassesOnAndIsCounted) {
  win32ctl::reset();
  const WindowClass windowClass(L"Throwing", throwOnUser);
  const Window window(L"Throwing", WS_POPUP);
  const Window child(L"Static", WS_CHILD, window, 1);
  EXPECT_EQ(win32ctl::callbackEscapes(), 0u);
  EXPECT_THROW(SendMessageW(window, WM_USER, 0, 0), std::runtime_error);
  EXPECT_EQ(win32ctl::callbackEscapes(), 1u);
  PostMessageW(window, WM_USER, 0, 0);
  EXPECT_THROW(win32ctl::pumpMessages(), std::runtime_error);
  EXPECT_EQ(win32ctl::callbackEscapes(), 2u);
  EXPECT_THROW(EnumChildWindows(window, [](HWND, LPARAM) -> BOOL { throw std::runtime_error("enumeration"); }, 0),
               std::runtime_error);
  EXPECT_EQ(win32ctl::callbackEscapes(), 3u);
  {
    const usertest::GetMessageHook hook([](int, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("hook"); });
    PostMessageW(child, WM_USER + 1, 0, 0);
    MSG message{};
    EXPECT_THROW(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE), std::runtime_error);
  }
  EXPECT_EQ(win32ctl::callbackEscapes(), 4u);
  SendMessageW(child, WM_GETTEXTLENGTH, 0, 0);
  EXPECT_EQ(win32ctl::callbackEscapes(), 4u) << "callbacks that return count nothing";
  win32ctl::reset();
  EXPECT_EQ(win32ctl::callbackEscapes(), 0u);
}

// Handles are never reused, yet the table that finds windows by handle keeps pages only for windows
// alive: after many windows are made and destroyed it holds no more pages than before, but for the
// page of a window that lived through it and the page being handed out.
TEST_F(DesktopControl, TheWindowHandleTableKeepsPagesOnlyForWindowsAlive) {
  const WindowClass windowClass(L"HandlePages");
  const std::size_t before = win32ctl::windowHandlePages();
  const Window survivor(L"HandlePages", WS_POPUP);
  std::vector<HWND> made;
  for (int i = 0; i < 3 * 512; ++i) {
    made.push_back(CreateWindowExW(0, L"HandlePages", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(made.back(), nullptr);
  }
  EXPECT_GE(win32ctl::windowHandlePages(), before + 2);
  for (HWND window : made) {
    DestroyWindow(window);
  }
  const Window last(L"HandlePages", WS_POPUP);
  EXPECT_LE(win32ctl::windowHandlePages(), before + 2);

  for (HWND window : made) {
    ASSERT_FALSE(IsWindow(window));
  }
  wchar_t name[16] = {};
  EXPECT_EQ(GetClassNameW(survivor, name, 16), 11);
  EXPECT_STREQ(name, L"HandlePages");
  EXPECT_EQ(GetClassNameW(last, name, 16), 11);
  const auto value = reinterpret_cast<std::uintptr_t>(survivor.get());
  for (std::uintptr_t between : {value + 1, value + 2, value + 3}) {
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(between))) << "a value between two handles names no window";
  }
}

// Makes windows until no handle is left, then reports what it saw and ends the process.
[[noreturn]] void useTheLastWindowHandles() {
  const WNDCLASSW windowClass{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"LastHandles"};
  RegisterClassW(&windowClass);
  win32ctl::leaveWindowHandles(2);
  auto create = [] {
    return CreateWindowExW(0, L"LastHandles", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  };
  const HWND first = create();
  const HWND second = create();
  SetLastError(0);
  const HWND refused = create();
  const DWORD error = GetLastError();
  int listedNoWindow = 0;  // the tree keeps no trace of the refused window
  EnumWindows([](HWND window, LPARAM count) {
    *reinterpret_cast<int*>(count) += IsWindow(window) ? 0 : 1;
    return TRUE;
  }, reinterpret_cast<LPARAM>(&listedNoWindow));
  DestroyWindow(first);
  DestroyWindow(second);
  const bool unregistered = UnregisterClassW(L"LastHandles", nullptr) != FALSE;
  std::fprintf(stderr, "made %d %d, refused %d with %lu, listed no window %d, unregistered %d\n", first != nullptr,
               second != nullptr, refused == nullptr, static_cast<unsigned long>(error), listedNoWindow, unregistered);
  std::exit(0);
}

// Once every handle is used, CreateWindowExW fails as Windows does when it has no handle left, and
// the class keeps no count of a window that was never made. In a child process: no handle comes back.
TEST(DesktopControlDeathTest, CreateWindowFailsOnceEveryWindowHandleIsUsed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(useTheLastWindowHandles(), testing::ExitedWithCode(0),
              "made 1 1, refused 1 with 1158, listed no window 0, unregistered 1");
}

} // namespace
