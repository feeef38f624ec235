// CreateWindowExW: the messages of creation, CREATESTRUCTW, failures, message-only windows, window
// data and titles, and the parent notifications of a child's creation and destruction.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "answering_sends.h"
#include "window_test_support.h"

namespace {

using usertest::MessageLog;
using usertest::Received;
using usertest::Window;
using usertest::WindowClass;

const std::set<UINT> creationMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};

TEST(WindowCreation, MessagesComeInWindowsOrderForEachKindOfWindow) {
  const WindowClass windowClass(L"CreationOrder", MessageLog::procedure);
  const Window parent(L"CreationOrder", WS_POPUP);
  const struct {
    const char* kind;
    DWORD style;
    HWND parent;
    std::vector<UINT> expected;
  } cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW, nullptr, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}},
      {"message-only overlapped", 0, HWND_MESSAGE, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}},
      {"pop-up", WS_POPUP, nullptr, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {"child", WS_CHILD, parent, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
  };
  for (const auto& [kind, style, parentWindow, expected] : cases) {
    const MessageLog log(creationMessages);
    const Window window(L"CreationOrder", style, parentWindow, (style & WS_CHILD) != 0 ? 1 : 0);
    std::vector<Received> expectedReceived;
    for (const UINT message : expected) {
      expectedReceived.push_back(Received{window, message});
    }
    EXPECT_EQ(log.received(), expectedReceived) << kind;
  }
}

struct CreationRecord {
  LPVOID createParams = nullptr;
  HWND reportedParent = nullptr;
  int cx = 0;
  int cy = 0;
  LONG style = -1;
  LONG_PTR userDataAtCreate = 0;
};
CreationRecord creation;

LRESULT CALLBACK recordCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  if (message == WM_NCCREATE) {
    creation = CreationRecord{create->lpCreateParams, create->hwndParent, create->cx, create->cy, create->style, 0};
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_CREATE) {
    creation.userDataAtCreate = GetWindowLongPtrW(window, GWLP_USERDATA);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowCreation, CreateStructCarriesTheRequestAndDataSetInNcCreateLasts) {
  const WindowClass windowClass(L"CreationStruct", recordCreation);
  const Window window(CreateWindowExW(0, L"CreationStruct", L"msg", 0, 1, 2, 3, 4, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), reinterpret_cast<LPVOID>(0x1234)));
  ASSERT_NE(window.get(), nullptr);
  EXPECT_EQ(creation.createParams, reinterpret_cast<LPVOID>(0x1234));
  EXPECT_EQ(creation.reportedParent, GetAncestor(window, GA_PARENT)) << "the message-only root, not HWND_MESSAGE";
  EXPECT_NE(creation.reportedParent, HWND_MESSAGE);
  EXPECT_EQ(creation.cx, 3);
  EXPECT_EQ(creation.cy, 4);
  EXPECT_EQ(creation.style, 0);
  EXPECT_EQ(creation.userDataAtCreate, 0x1234);

  wchar_t title[8] = {};
  EXPECT_EQ(GetWindowTextW(window, title, 8), 3);
  EXPECT_STREQ(title, L"msg");
  // An overlapped window gains a caption and clipping of its siblings, and is made at least as big
  // as the minimum tracking size.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CAPTION));
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  EXPECT_EQ(rect.right - rect.left, 112);
  EXPECT_EQ(rect.bottom - rect.top, 27);
}

LRESULT CALLBACK refuseNcCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  return message == WM_NCCREATE ? FALSE : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK refuseCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  return message == WM_CREATE ? -1 : DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowCreation, RefusedNcCreateOrCreateFailsTheCreation) {
  const WindowClass refusingNcCreate(L"CreationNoNcCreate", refuseNcCreate);
  const WindowClass refusingCreate(L"CreationNoCreate", refuseCreate);
  // The window is destroyed without WM_DESTROY, as Wine does it (Windows documents only that it is).
  {
    const MessageLog log({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    EXPECT_EQ(CreateWindowExW(0, L"CreationNoNcCreate", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    const std::vector<Received> received = log.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_NCCREATE));
    EXPECT_EQ(received[1].message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(received[0].window));
  }
  {
    const MessageLog log({WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    EXPECT_EQ(CreateWindowExW(0, L"CreationNoCreate", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    const std::vector<Received> received = log.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].message, static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(received[1].message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(received[0].window));
  }
}

TEST(WindowCreation, ChildWindowsNeedAValidParent) {
  const WindowClass windowClass(L"CreationChild");
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, L"CreationChild", L"", WS_CHILD, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  HWND destroyed = CreateWindowExW(0, L"CreationChild", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(destroyed);
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, L"CreationChild", L"", WS_CHILD, 0, 0, 9, 9, destroyed, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(MessageOnlyWindows, HaveNoParentAndAreNeverVisible) {
  const WindowClass windowClass(L"MessageOnly");
  const Window window(L"MessageOnly", WS_VISIBLE, HWND_MESSAGE);
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_FALSE(IsWindowVisible(window)) << "although the style has WS_VISIBLE";
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE, 0);

  const HWND root = GetAncestor(window, GA_PARENT);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root, GetDesktopWindow());
  wchar_t name[16] = {};
  GetClassNameW(root, name, 16);
  EXPECT_STREQ(name, L"Message");

  const Window child(L"MessageOnly", WS_CHILD | WS_VISIBLE, HWND_MESSAGE);
  EXPECT_EQ(GetParent(child), root) << "a message-only child window's parent is the root";
  const Window grandchild(L"MessageOnly", WS_CHILD | WS_VISIBLE, window);
  EXPECT_FALSE(IsWindowVisible(grandchild));
}

TEST(WindowData, UserDataIdAndExtraBytesKeepWhatIsSet) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"WindowDataExtra";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  {
    const Window parent(L"WindowDataExtra", WS_POPUP);
    const Window child(L"WindowDataExtra", WS_CHILD, parent, 40800);
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_USERDATA, 0x1234), 0);
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_USERDATA, 0x5678), 0x1234);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 0x5678);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 40800);
    EXPECT_EQ(GetDlgCtrlID(child), 40800);
    EXPECT_EQ(GetDlgItem(parent, 40800), child.get());
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(DefWindowProcW));

    EXPECT_EQ(SetWindowLongPtrW(child, sizeof(LONG_PTR), -7), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, sizeof(LONG_PTR)), -7);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(child, 2 * sizeof(LONG_PTR)), 0) << "past the extra bytes";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(child, GWLP_WNDPROC), 0) << "a pointer does not fit a LONG";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  }
  EXPECT_TRUE(UnregisterClassW(L"WindowDataExtra", GetModuleHandleW(nullptr)));
}

LRESULT CALLBACK answerSeven(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return message == WM_USER + 7 ? 7 : DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowData, ANewProcedureGetsTheMessagesAndTheOldOneIsReturned) {
  const WindowClass windowClass(L"WindowDataProcedure");
  const Window window(L"WindowDataProcedure", WS_POPUP);
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answerSeven)),
            reinterpret_cast<LONG_PTR>(DefWindowProcW));
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(answerSeven));
  EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 7);
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW)),
            reinterpret_cast<LONG_PTR>(answerSeven));
  EXPECT_EQ(SendMessageW(window, WM_USER + 7, 0, 0), 0);
}

TEST(WindowData, DestroyedWindowAnswersZeroWithInvalidHandle) {
  const WindowClass windowClass(L"WindowDataDestroyed");
  HWND window = CreateWindowExW(0, L"WindowDataDestroyed", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr,
                                nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, 5);
  DestroyWindow(window);
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

LRESULT CALLBACK keepCaption(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog::record(window, message);
  if (message == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_STYLE)) {
    reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew |= WS_CAPTION;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(WindowData, StyleChangesGoThroughStyleMessagesThatMayAmendThem) {
  const WindowClass windowClass(L"WindowDataStyle", keepCaption);
  const Window window(L"WindowDataStyle", WS_POPUP);
  const MessageLog log({WM_STYLECHANGING, WM_STYLECHANGED});
  // A top-level window clips its siblings from its creation on, whatever style it is given.
  EXPECT_EQ(static_cast<DWORD>(SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_BORDER)),
            static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS));
  EXPECT_EQ(log.received(), (std::vector<Received>{{window, WM_STYLECHANGING}, {window, WM_STYLECHANGED}}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
            static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION));
  const Window plain(L"WindowDataStyle", WS_POPUP);
  SetWindowLongPtrW(plain, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(plain, GWL_EXSTYLE)), static_cast<DWORD>(WS_EX_TOOLWINDOW))
      << "the extended style is kept as given";
}

TEST(WindowText, IsCopiedUpToTheBufferWithItsTerminator) {
  const WindowClass windowClass(L"WindowTextCopy");
  const Window window(L"WindowTextCopy", WS_POPUP);
  EXPECT_TRUE(SetWindowTextW(window, L"Viewport"));
  EXPECT_EQ(GetWindowTextLengthW(window), 8);
  wchar_t text[16] = {};
  EXPECT_EQ(GetWindowTextW(window, text, 16), 8);
  EXPECT_STREQ(text, L"Viewport");
  EXPECT_EQ(GetWindowTextW(window, text, 5), 4);
  EXPECT_STREQ(text, L"View");
  EXPECT_EQ(GetWindowTextW(window, text, 0), 0);
  EXPECT_STREQ(text, L"View") << "a zero-sized buffer is not written";
}

TEST(WindowHandles, AreDistinctAndNeverComeBackAfterDestruction) {
  const WindowClass windowClass(L"WindowHandles");
  std::set<HWND> seen;
  for (int i = 0; i < 50; ++i) {
    HWND window = CreateWindowExW(0, L"WindowHandles", L"", WS_POPUP, 0, 0, 9, 9, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(seen.insert(window).second) << "handle reused";
    DestroyWindow(window);
  }
  for (HWND window : seen) {
    EXPECT_FALSE(IsWindow(window));
  }
}

} // namespace

// What a parent's procedure heard of WM_PARENTNOTIFY, and of its children's own creation and destruction,
// in order, and on which thread.
struct ParentNotification {
  UINT message;  // WM_PARENTNOTIFY, or WM_CREATE / WM_DESTROY as the child received it
  WPARAM wParam;
  HWND window;  // the child named (lParam), or the child that received the message
  DWORD thread;
  bool callReturned;  // whether the child's thread had come back from CreateWindowExW or DestroyWindow
  bool operator==(const ParentNotification& other) const {
    return message == other.message && wParam == other.wParam && window == other.window && thread == other.thread &&
           callReturned == other.callReturned;
  }
};
void PrintTo(const ParentNotification& notification, std::ostream* out) {
  *out << usertest::messageName(notification.message) << " wParam=0x" << std::hex << notification.wParam << std::dec
       << " window=" << notification.window << " thread=" << notification.thread
       << (notification.callReturned ? " after the call returned" : "");
}
std::mutex notificationsMutex;
std::vector<ParentNotification> notifications;
std::atomic<bool> callReturned = false;

void noteNotification(UINT message, WPARAM wParam, HWND window) {
  const std::lock_guard lock(notificationsMutex);
  notifications.push_back({message, wParam, window, GetCurrentThreadId(), callReturned.load()});
}

std::vector<ParentNotification> takeNotifications() {
  const std::lock_guard lock(notificationsMutex);
  return std::exchange(notifications, {});
}

LRESULT CALLBACK noteParentNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PARENTNOTIFY) noteNotification(message, wParam, reinterpret_cast<HWND>(lParam));
  if (message == WM_CREATE || message == WM_DESTROY) noteNotification(message, 0, window);
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND createNotifying(DWORD exStyle, DWORD style, HWND parent, int id) {
  return CreateWindowExW(exStyle, L"ParentNotify", L"", style, 0, 0, 9, 9, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

// A child tells its parent of its creation once its own WM_CREATE is done, and of its destruction before
// its WM_DESTROY; a child made with WS_EX_NOPARENTNOTIFY tells nothing, nor does an owned pop-up, nor a
// window destroyed with its parent.
TEST(ParentNotify, AChildTellsItsParentOfItsCreationAndDestruction) {
  const WindowClass windowClass(L"ParentNotify", noteParentNotify);
  const Window parent(L"ParentNotify", WS_OVERLAPPEDWINDOW);
  takeNotifications();
  callReturned = false;
  const DWORD self = GetCurrentThreadId();

  HWND child = createNotifying(0, WS_CHILD, parent, 7);
  HWND grandchild = createNotifying(0, WS_CHILD, child, 8);
  EXPECT_EQ(takeNotifications(), (std::vector<ParentNotification>{
                                     {WM_CREATE, 0, child, self, false},
                                     {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 7), child, self, false},
                                     {WM_CREATE, 0, grandchild, self, false},
                                     {WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 8), grandchild, self, false},
                                 }));
  DestroyWindow(child);
  EXPECT_EQ(takeNotifications(), (std::vector<ParentNotification>{
                                     {WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 7), child, self, false},
                                     {WM_DESTROY, 0, child, self, false},
                                     {WM_DESTROY, 0, grandchild, self, false},
                                 }));

  const struct {
    const char* kind;
    DWORD exStyle;
    DWORD style;
  } silent[] = {{"WS_EX_NOPARENTNOTIFY", WS_EX_NOPARENTNOTIFY, WS_CHILD}, {"owned pop-up", 0, WS_POPUP}};
  for (const auto& [kind, exStyle, style] : silent) {
    HWND window = createNotifying(exStyle, style, parent, 0);
    DestroyWindow(window);
    EXPECT_EQ(takeNotifications(), (std::vector<ParentNotification>{{WM_CREATE, 0, window, self, false},
                                                                    {WM_DESTROY, 0, window, self, false}}))
        << kind;
  }
}

// A child made and destroyed by another thread than its parent's: the notification is a send to the
// parent's thread, so the child's thread waits in CreateWindowExW and DestroyWindow until the parent's
// thread has answered it. Without the notification (WS_EX_NOPARENTNOTIFY) it waits for nothing.
TEST(ParentNotify, AChildOfAnotherThreadWaitsUntilItsParentsThreadHasAnswered) {
  const WindowClass windowClass(L"ParentNotify", noteParentNotify);
  const Window parent(L"ParentNotify", WS_OVERLAPPEDWINDOW);
  takeNotifications();
  const DWORD self = GetCurrentThreadId();
  for (const DWORD exStyle : {DWORD{0}, DWORD{WS_EX_NOPARENTNOTIFY}}) {
    std::atomic<DWORD> childThread = 0;
    std::atomic<HWND> child = nullptr;
    std::atomic<bool> done = false;
    std::thread making([&] {
      childThread = GetCurrentThreadId();
      callReturned = false;
      HWND made = createNotifying(exStyle, WS_CHILD, parent, 9);
      callReturned = true;
      child = made;
      callReturned = false;
      DestroyWindow(made);
      callReturned = true;
      done = true;
    });
    if (exStyle != 0) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      EXPECT_TRUE(done.load()) << "the other thread waited for this one, which answered nothing";
    }
    win32test::answerSendsUntil([&] { return done.load(); });
    making.join();
    const DWORD other = childThread;
    std::vector<ParentNotification> expected = {{WM_CREATE, 0, child, other, false}};
    if (exStyle == 0) expected.push_back({WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 9), child, self, false});
    if (exStyle == 0) expected.push_back({WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 9), child, self, false});
    expected.push_back({WM_DESTROY, 0, child, other, false});
    EXPECT_EQ(takeNotifications(), expected) << "extended style " << exStyle;
  }
}
