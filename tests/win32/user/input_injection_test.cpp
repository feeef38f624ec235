// Input injected through the control API, as SendInput delivers it: key message bits, the thread's
// key state at removal, focus and mouse routing, client coordinates, MK_ flags and double clicks.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "win32_desktop.h"
#include "win32_input.h"
#include "window_test_support.h"

namespace {

using usertest::Window;
using usertest::WindowClass;
using win32ctl::MouseButton;

struct Input {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Input& other) const {
    return window == other.window && message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};
void PrintTo(const Input& input, std::ostream* out) {
  *out << "{" << static_cast<const void*>(input.window) << " " << usertest::messageName(input.message) << " 0x"
       << std::hex << input.wParam << " 0x" << static_cast<unsigned long long>(input.lParam) << std::dec << "}";
}

// Removes every queued message without dispatching it.
std::vector<Input> takeInput() {
  std::vector<Input> taken;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message != WM_PAINT) {
      taken.push_back(Input{message.hwnd, message.message, message.wParam, message.lParam});
    } else {
      ValidateRect(message.hwnd, nullptr);
    }
  }
  return taken;
}

class InputInjection : public testing::Test {
 protected:
  InputInjection() {
    win32ctl::resetDesktop();
    windowClass_.emplace(L"InputWindow", DefWindowProcW, CS_DBLCLKS);
    window_.emplace(L"InputWindow", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{100, 100, 500, 400});
    child_.emplace(L"InputWindow", WS_CHILD | WS_VISIBLE, window_->get(), 1, RECT{10, 10, 110, 110});
    SetFocus(*window_);
    win32ctl::pumpMessages();
    takeInput();
  }
  ~InputInjection() override { win32ctl::resetDesktop(); }

  std::optional<WindowClass> windowClass_;
  std::optional<Window> window_;
  std::optional<Window> child_;
};

TEST_F(InputInjection, KeyMessagesCarryRepeatScanCodeAndTransitionBits) {
  win32ctl::keyDown('A');
  win32ctl::keyRepeat('A', 3);
  win32ctl::keyUp('A');
  win32ctl::keyPress(VK_LEFT);
  const HWND focus = *window_;
  EXPECT_EQ(takeInput(), (std::vector<Input>{{focus, WM_KEYDOWN, 'A', 0x001E0001},
                                             {focus, WM_KEYDOWN, 'A', 0x401E0003},
                                             {focus, WM_KEYUP, 'A', static_cast<LPARAM>(0xC01E0001)},
                                             {focus, WM_KEYDOWN, VK_LEFT, 0x014B0001},
                                             {focus, WM_KEYUP, VK_LEFT, static_cast<LPARAM>(0xC14B0001)}}));
}

// The extended keys: the right Alt and Ctrl, the cluster of six, the arrows, NUM LOCK, the keypad's divide
// key, the Windows keys and the application key.
TEST_F(InputInjection, OnlyTheExtendedKeysCarryTheExtendedFlag) {
  const BYTE extended[] = {VK_RCONTROL, VK_RMENU, VK_INSERT, VK_DELETE,  VK_HOME,   VK_END,  VK_PRIOR, VK_NEXT,
                           VK_LEFT,     VK_UP,    VK_RIGHT,  VK_DOWN,    VK_NUMLOCK, VK_DIVIDE, VK_LWIN, VK_RWIN,
                           VK_APPS};
  const BYTE plain[] = {VK_CONTROL, VK_MENU,   VK_SHIFT,    VK_RSHIFT, VK_SPACE, VK_RETURN, VK_ESCAPE,
                        VK_TAB,     VK_BACK,   'A',         '5',       VK_F1,    VK_F11,    VK_F12,     VK_NUMPAD5,
                        VK_MULTIPLY, VK_ADD,   VK_SUBTRACT, VK_DECIMAL, VK_OEM_1, VK_OEM_2, VK_OEM_3,
                        VK_OEM_4,   VK_OEM_5,  VK_OEM_6,    VK_OEM_7,  VK_OEM_PLUS, VK_OEM_MINUS, VK_OEM_COMMA,
                        VK_OEM_PERIOD, VK_CAPITAL, VK_SCROLL, VK_PAUSE};
  for (const auto& [keys, isExtended] : {std::pair{std::vector<BYTE>(std::begin(extended), std::end(extended)), true},
                                         std::pair{std::vector<BYTE>(std::begin(plain), std::end(plain)), false}}) {
    for (const BYTE key : keys) {
      win32ctl::keyPress(key);
      const std::vector<Input> taken = takeInput();
      ASSERT_FALSE(taken.empty()) << int{key};
      EXPECT_EQ((taken[0].lParam & (1 << 24)) != 0, isExtended) << "key " << int{key};
    }
  }
}

// The ends of the letter, digit, keypad and function key ranges, and a key the keyboard does not have:
// the key-down's lParam (repeat count 1, scan code, no flags).
TEST_F(InputInjection, KeysCarryTheKeyboardsScanCodes) {
  const std::pair<BYTE, LPARAM> keys[] = {
      {'A', 0x001E0001},        {'Z', 0x002C0001},        {'0', 0x000B0001}, {'9', 0x000A0001},
      {VK_NUMPAD0, 0x00520001}, {VK_NUMPAD9, 0x00490001}, {VK_F1, 0x003B0001}, {VK_F9, 0x00430001},
      {0x88 /* unassigned */, 0x00000001},
  };
  for (const auto& [key, lParam] : keys) {
    win32ctl::keyPress(key);
    const std::vector<Input> taken = takeInput();
    ASSERT_FALSE(taken.empty()) << int{key};
    EXPECT_EQ(taken[0], (Input{*window_, WM_KEYDOWN, key, lParam})) << "key " << int{key};
  }
}

TEST_F(InputInjection, AltAndF10MakeSystemKeysUnlessCtrlIsHeld) {
  win32ctl::keyDown(VK_MENU);
  win32ctl::keyPress('X');
  win32ctl::keyUp(VK_MENU);
  win32ctl::keyPress(VK_F10);
  win32ctl::keyDown(VK_CONTROL);
  win32ctl::keyDown(VK_MENU);
  win32ctl::keyDown('Y');
  const HWND focus = *window_;
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 9u);
  EXPECT_EQ(taken[0], (Input{focus, WM_SYSKEYDOWN, VK_MENU, 0x20380001}));
  EXPECT_EQ(taken[1], (Input{focus, WM_SYSKEYDOWN, 'X', 0x202D0001}));
  EXPECT_EQ(taken[2], (Input{focus, WM_SYSKEYUP, 'X', static_cast<LPARAM>(0xE02D0001)}));
  EXPECT_EQ(taken[3], (Input{focus, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0380001)}));
  EXPECT_EQ(taken[4], (Input{focus, WM_SYSKEYDOWN, VK_F10, 0x00440001}));
  EXPECT_EQ(taken[5], (Input{focus, WM_SYSKEYUP, VK_F10, static_cast<LPARAM>(0xC0440001)}));
  EXPECT_EQ(taken[8], (Input{focus, WM_KEYDOWN, 'Y', 0x00150001})) << "Ctrl+Alt is no system key";
}

TEST_F(InputInjection, TheThreadsKeyStateChangesWhenTheMessageIsRemoved) {
  win32ctl::keyDown(VK_SHIFT);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(static_cast<USHORT>(GetAsyncKeyState(VK_SHIFT)), 0x8000) << "at once";
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "peeking is not removing";
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<USHORT>(GetKeyState(VK_SHIFT)), 0xFF81) << "down and toggled";
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  win32ctl::keyUp(VK_SHIFT);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  takeInput();
  EXPECT_EQ(GetKeyState(VK_SHIFT), 1) << "up, still toggled";
}

TEST_F(InputInjection, SidedKeysArriveAsTheGenericKey) {
  win32ctl::keyDown(VK_RCONTROL);
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].wParam, static_cast<WPARAM>(VK_CONTROL));
  EXPECT_NE(taken[0].lParam & (1 << 24), 0) << "the right Ctrl key is an extended key";
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  EXPECT_LT(GetKeyState(VK_RCONTROL), 0);
  EXPECT_EQ(GetKeyState(VK_LCONTROL), 0);
}

TEST_F(InputInjection, KeysGoToTheFocusWindowAndTypeCharacters) {
  SetFocus(*child_);
  takeInput();
  win32ctl::keyDown(VK_SHIFT);
  win32ctl::keyPress('Q');
  win32ctl::keyUp(VK_SHIFT);
  std::vector<WPARAM> typed;
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    EXPECT_EQ(message.hwnd, child_->get());
    TranslateMessage(&message);
    if (message.message == WM_CHAR) {
      typed.push_back(message.wParam);
    }
  }
  EXPECT_EQ(typed, std::vector<WPARAM>{L'Q'});

  SetFocus(nullptr);
  win32ctl::keyPress('Q');
  EXPECT_TRUE(takeInput().empty()) << "without a focus window keys go nowhere";
}

TEST_F(InputInjection, MouseMessagesGoToTheWindowUnderThePointInClientCoordinates) {
  POINT origin{0, 0};
  ClientToScreen(*child_, &origin);
  win32ctl::mouseMove(POINT{origin.x + 5, origin.y + 6});
  win32ctl::keyDown(VK_SHIFT);
  win32ctl::mouseDown(MouseButton::Left, POINT{origin.x + 7, origin.y + 8});
  win32ctl::mouseUp(MouseButton::Left, POINT{origin.x + 7, origin.y + 8});
  const HWND child = *child_;
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 5u);
  EXPECT_EQ(taken[0], (Input{child, WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)}));
  EXPECT_EQ(taken[2], (Input{child, WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(7, 8)})) << "moved there before the press";
  EXPECT_EQ(taken[3], (Input{child, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(7, 8)}));
  EXPECT_EQ(taken[4], (Input{child, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(7, 8)}));
  POINT cursor{};
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, origin.x + 7);
}

TEST_F(InputInjection, ButtonStateFollowsRemovalToo) {
  win32ctl::mouseDown(MouseButton::Right, POINT{300, 300});
  EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);
  EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
  takeInput();
  EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
  win32ctl::mouseUp(MouseButton::Right, POINT{300, 300});
  takeInput();
  EXPECT_GE(GetKeyState(VK_RBUTTON), 0);
}

TEST_F(InputInjection, TheCaptureWindowGetsTheMouseEverywhere) {
  SetCapture(*child_);
  win32ctl::mouseMove(POINT{50, 60});
  POINT origin{0, 0};
  ClientToScreen(*child_, &origin);
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].window, child_->get());
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(static_cast<short>(LOWORD(taken[0].lParam)), 50 - origin.x) << "negative client coordinates";
  EXPECT_EQ(static_cast<short>(HIWORD(taken[0].lParam)), 60 - origin.y);
  ReleaseCapture();
}

TEST_F(InputInjection, TheCaptionGetsNonClientMessages) {
  win32ctl::mouseClick(MouseButton::Left, POINT{200, 110});
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[1], (Input{window_->get(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(200, 110)}));
  EXPECT_EQ(taken[2].message, static_cast<UINT>(WM_NCLBUTTONUP));
}

// The caption of the fixture's window (at 100,100 to 500,400 with the classic 4-pixel sizing frame and
// 19-pixel caption) runs from x 104 to 495 and y 104 to 122; the frame around it is the border.
TEST_F(InputInjection, TheCaptionEndsWhereTheFrameBegins) {
  struct Case {
    POINT point;
    WPARAM hit;
  };
  const Case cases[] = {{{200, 104}, HTCAPTION}, {{200, 103}, HTBORDER}, {{200, 122}, HTCAPTION},
                        {{104, 110}, HTCAPTION}, {{103, 110}, HTBORDER}, {{495, 110}, HTCAPTION},
                        {{496, 110}, HTBORDER}};
  DWORD time = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    win32ctl::mouseClick(MouseButton::Left, c.point, time += 1000);  // never a double click
    const std::vector<Input> taken = takeInput();
    ASSERT_GE(taken.size(), 2u);
    EXPECT_EQ(taken[taken.size() - 2].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    EXPECT_EQ(taken[taken.size() - 2].wParam, c.hit);
  }
}

TEST_F(InputInjection, DoubleClicksNeedTheClassStyle) {
  POINT inside{0, 0};
  ClientToScreen(*child_, &inside);
  win32ctl::mouseDoubleClick(MouseButton::Left, inside);
  std::vector<UINT> messages;
  for (const Input& input : takeInput()) {
    messages.push_back(input.message);
  }
  EXPECT_EQ(messages, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));

  const WindowClass plain(L"InputPlain");
  const Window other(L"InputPlain", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{600, 600, 700, 700});
  takeInput();
  win32ctl::mouseDoubleClick(MouseButton::Left, POINT{650, 650});
  messages.clear();
  for (const Input& input : takeInput()) {
    messages.push_back(input.message);
  }
  EXPECT_EQ(messages, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// Input carries its own time stamp, as SendInput's time field gives it; 0 asks for the tick count.
TEST_F(InputInjection, MessagesCarryTheInputsTimeStamp) {
  MSG message{};
  win32ctl::keyDown('A', 1234);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(message.time, 1234u);
  EXPECT_EQ(GetMessageTime(), 1234);
  win32ctl::mouseDown(MouseButton::Left, POINT{300, 300}, 5000);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
  EXPECT_EQ(message.time, 5000u) << "the move to the point carries the press's stamp";
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(message.time, 5000u);
  const DWORD before = GetTickCount();
  win32ctl::keyUp('A');
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_LE(message.time - before, GetTickCount() - before);
}

// Whether a second press is a double click depends on the two stamps alone, not on the time that passed
// between the calls: less than the double-click time apart (across the tick count's wrap too).
TEST_F(InputInjection, DoubleClicksFollowTheStampsNotTheClock) {
  POINT inside{0, 0};
  ClientToScreen(*child_, &inside);
  struct Case {
    DWORD first;
    DWORD second;
    bool doubleClick;
  };
  const Case cases[] = {{1000, 1499, true}, {1000, 1500, false}, {0xFFFFFF00u, 0xF3u, true}, {5000, 4000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    win32ctl::mouseClick(MouseButton::Left, inside, c.first);
    win32ctl::mouseDown(MouseButton::Left, inside, c.second);
    win32ctl::mouseUp(MouseButton::Left, inside, c.second);
    std::vector<UINT> presses;
    for (const Input& input : takeInput()) {
      if (input.message != WM_MOUSEMOVE && input.message != WM_LBUTTONUP) presses.push_back(input.message);
    }
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.doubleClick ? UINT{WM_LBUTTONDBLCLK} : UINT{WM_LBUTTONDOWN}}));
    win32ctl::mouseClick(MouseButton::Left, POINT{inside.x + 50, inside.y + 50}, 1);  // ends the click
    takeInput();
  }
  win32ctl::mouseClick(MouseButton::Left, inside, 7000);
  Sleep(GetDoubleClickTime() + 100);
  win32ctl::mouseDown(MouseButton::Left, inside, 7010);
  const std::vector<Input> taken = takeInput();
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(taken.back().message, static_cast<UINT>(WM_LBUTTONDBLCLK)) << "however long the presses took";
}

TEST_F(InputInjection, WaitingMovesCoalesce) {
  win32ctl::mouseMove(POINT{300, 300});
  win32ctl::mouseMove(POINT{301, 302});
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 1u);
  POINT origin{0, 0};
  ClientToScreen(*window_, &origin);
  EXPECT_EQ(taken[0].lParam, MAKELPARAM(301 - origin.x, 302 - origin.y));
}

// A move that coalesces into one the thread has already looked at is new input all the same.
TEST_F(InputInjection, ACoalescedMoveWakesWaitMessage) {
  win32ctl::mouseMove(POINT{300, 300});
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  win32ctl::mouseMove(POINT{301, 302});
  // Should WaitMessage block, a thread message ends the wait after a while and the test fails.
  std::promise<void> returned;
  const DWORD waiter = GetCurrentThreadId();
  std::thread rescuer([waiter, done = returned.get_future()] {
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      PostThreadMessageW(waiter, WM_USER + 41, 0, 0);
    }
  });
  EXPECT_TRUE(WaitMessage());
  returned.set_value();
  rescuer.join();
  const std::vector<Input> taken = takeInput();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_MOUSEMOVE));
}

std::vector<WPARAM> buttonCommands;

LRESULT CALLBACK buttonParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    buttonCommands.push_back(wParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(InputInjection, ADoubleClickOnAPushButtonClicksItTwice) {
  const WindowClass parentClass(L"InputButtonParent", buttonParent);
  const Window parent(L"InputButtonParent", WS_POPUP | WS_VISIBLE, nullptr, 0, RECT{600, 600, 800, 700});
  const Window button(L"Button", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, parent, 40800, RECT{10, 10, 90, 34});
  buttonCommands.clear();
  win32ctl::mouseDoubleClick(MouseButton::Left, POINT{620, 620});
  win32ctl::pumpMessages();
  EXPECT_EQ(buttonCommands, (std::vector<WPARAM>{MAKEWPARAM(40800, BN_CLICKED), MAKEWPARAM(40800, BN_CLICKED)}));
}

} // namespace
