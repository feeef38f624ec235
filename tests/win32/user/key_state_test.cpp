// The thread's key state as posted and sent messages and SetKeyboardState leave it, and
// TranslateMessage.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "window_test_support.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

SHORT shiftInProcedure = 0;
std::vector<WPARAM> characters;

LRESULT CALLBACK keyWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    shiftInProcedure = GetKeyState(VK_SHIFT);
  }
  if (message == WM_CHAR) {
    characters.push_back(wParam);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class KeyState : public testing::Test {
 protected:
  KeyState() : windowClass_(L"KeyStateWindow", keyWindow), window_(L"KeyStateWindow", WS_POPUP) {
    GetKeyboardState(saved_);
    BYTE cleared[256] = {};
    SetKeyboardState(cleared);
    characters.clear();
  }
  ~KeyState() override { SetKeyboardState(saved_); }

  WindowClass windowClass_;
  Window window_;
  BYTE saved_[256] = {};
};

TEST_F(KeyState, PostedAndSentKeyMessagesNeverChangeIt) {
  PostMessageW(window_, WM_KEYDOWN, VK_SHIFT, 0x002A0001);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  MSG message{};
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  GetMessageW(&message, nullptr, 0, 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  DispatchMessageW(&message);
  EXPECT_EQ(shiftInProcedure, 0);
  SendMessageW(window_, WM_KEYDOWN, VK_SHIFT, 0x002A0001);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_LSHIFT), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(KeyState, SetKeyboardStateChangesItAtOnceButNotTheAsyncState) {
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  keys[VK_CAPITAL] = 0x01;
  ASSERT_TRUE(SetKeyboardState(keys));
  EXPECT_EQ(static_cast<USHORT>(GetKeyState(VK_SHIFT)), 0xFF80);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1) << "toggled, not down";
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  BYTE read[256] = {};
  ASSERT_TRUE(GetKeyboardState(read));
  EXPECT_EQ(read[VK_SHIFT], 0x80);
}

TEST_F(KeyState, IsKeptPerThread) {
  BYTE keys[256] = {};
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SHORT otherThreads = -1;
  std::thread([&] { otherThreads = GetKeyState(VK_CONTROL); }).join();
  EXPECT_EQ(otherThreads, 0);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
}

TEST_F(KeyState, TranslateMessageTypesWithTheThreadsKeyState) {
  struct Case {
    BYTE key;
    bool shift;
    std::vector<WPARAM> typed;
  };
  std::vector<Case> cases = {{'A', false, {L'a'}},      {'A', true, {L'A'}},           {'Z', false, {L'z'}},
                             {'1', true, {L'!'}},       {'9', false, {L'9'}},
                             {VK_SPACE, false, {L' '}}, {VK_OEM_MINUS, true, {L'_'}}};
  // Keys that type nothing, with or without Shift.
  const BYTE silentKeys[] = {VK_INSERT, VK_DELETE, VK_HOME,  VK_END,    VK_PRIOR,  VK_NEXT,    VK_LEFT,
                             VK_UP,     VK_RIGHT,  VK_DOWN,  VK_F1,     VK_F11,    VK_F12,     VK_LWIN,
                             VK_RWIN,   VK_APPS,   VK_SHIFT, VK_CONTROL, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL,
                             VK_PAUSE,  VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU};
  for (const BYTE key : silentKeys) {
    for (const bool shift : {false, true}) {
      cases.push_back({key, shift, {}});
    }
  }
  for (const auto& [key, shift, typed] : cases) {
    BYTE keys[256] = {};
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    characters.clear();
    const MSG keyDown{window_, WM_KEYDOWN, key, 0x00000001, 0, POINT{}};
    EXPECT_TRUE(TranslateMessage(&keyDown));
    usertest::pumpMessages();
    EXPECT_EQ(characters, typed) << "key " << int{key} << (shift ? " with shift" : "");
  }
  const MSG keyUp{window_, WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001), 0, POINT{}};
  EXPECT_TRUE(TranslateMessage(&keyUp)) << "a key message, though it types nothing";
  const MSG other{window_, WM_USER, 0, 0, 0, POINT{}};
  EXPECT_FALSE(TranslateMessage(&other));
}

} // namespace
