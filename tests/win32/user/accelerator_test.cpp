// Accelerator tables: what CopyAcceleratorTableW gives back and what TranslateAcceleratorW does
// with key messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

// Found by argument-dependent lookup, so they live where ACCEL does.
static bool operator==(const ACCEL& a, const ACCEL& b) {
  return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd;
}
static void PrintTo(const ACCEL& accel, std::ostream* out) {
  *out << "{0x" << std::hex << int{accel.fVirt} << ", 0x" << accel.key << std::dec << ", " << accel.cmd << "}";
}

namespace {

using usertest::Window;
using usertest::WindowClass;

class AcceleratorTable {
 public:
  explicit AcceleratorTable(std::vector<ACCEL> entries)
      : handle_(CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()))) {}
  ~AcceleratorTable() { DestroyAcceleratorTable(handle_); }
  AcceleratorTable(const AcceleratorTable&) = delete;
  AcceleratorTable& operator=(const AcceleratorTable&) = delete;
  HACCEL get() const { return handle_; }

 private:
  HACCEL handle_;
};

const std::vector<ACCEL> entries = {
    {FVIRTKEY | FCONTROL, 'S', 100},
    {FVIRTKEY | FNOINVERT | FSHIFT, VK_F5, 101},
    {FALT | FVIRTKEY | FNOINVERT, 'X', 102},
};

TEST(CopyAcceleratorTable, CountsWithoutABufferAndCopiesAtMostTheBuffer) {
  const AcceleratorTable table(entries);
  ASSERT_NE(table.get(), nullptr);
  EXPECT_EQ(CopyAcceleratorTableW(table.get(), nullptr, 0), 3);
  EXPECT_EQ(CopyAcceleratorTableW(table.get(), nullptr, 5), 3);
  for (const int size : {0, 2, 3, 4}) {
    ACCEL copied[4];
    std::memset(copied, 0xCC, sizeof copied);
    const int count = CopyAcceleratorTableW(table.get(), copied, size);
    EXPECT_EQ(count, std::min(size, 3));
    EXPECT_EQ(std::vector<ACCEL>(copied, copied + count),
              std::vector<ACCEL>(entries.begin(), entries.begin() + count))
        << "fVirt as given, FNOINVERT kept, no end flag";
    EXPECT_EQ(copied[count].fVirt, 0xCC) << "nothing written beyond";
  }
}

TEST(CopyAcceleratorTable, StripsOnlyTheEndOfTableBit) {
  const AcceleratorTable table({{FVIRTKEY | 0x80, 'A', 1}, {FVIRTKEY | 0x40, 'B', 2}});
  ACCEL copied[2] = {};
  ASSERT_EQ(CopyAcceleratorTableW(table.get(), copied, 2), 2);
  EXPECT_EQ(copied[0].fVirt, FVIRTKEY);
  EXPECT_EQ(copied[1].fVirt, FVIRTKEY | 0x40);
}

// Documented Windows: no entries, no table.
TEST(CreateAcceleratorTable, NeedsEntries) {
  ACCEL entry{FVIRTKEY, 'A', 1};
  SetLastError(0);
  EXPECT_EQ(CreateAcceleratorTableW(&entry, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SKIP_ON_WINE("CreateAcceleratorTableW(NULL, 3) returns its access violation status, 0xC0000005, as a handle "
               "(documented: NULL)");
  EXPECT_EQ(CreateAcceleratorTableW(nullptr, 3), nullptr);
}

TEST(DestroyAcceleratorTable, WorksOnceAndLeavesAStaleHandle) {
  ACCEL entry{FVIRTKEY, 'A', 1};
  const HACCEL table = CreateAcceleratorTableW(&entry, 1);
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  EXPECT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 0);
}

WPARAM command = 0;

LRESULT CALLBACK commandWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    command = wParam;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(TranslateAccelerator, SendsWmCommandForAMatchingKeyWithTheRightModifiers) {
  const WindowClass windowClass(L"AcceleratorWindow", commandWindow);
  const Window window(L"AcceleratorWindow", WS_OVERLAPPEDWINDOW);
  const AcceleratorTable table(
      {{FVIRTKEY, VK_F5, 555}, {FVIRTKEY | FCONTROL, 'S', 556}, {0, 'a', 557}, {FVIRTKEY | FALT, 'X', 558}});
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  const LPARAM altContext = 0x20000001;
  const struct {
    UINT message;
    WPARAM key;
    BYTE held;  // a modifier held in the thread's key state, or 0
    LPARAM lParam;
    WPARAM expected;  // 0: not translated
  } cases[] = {
      {WM_KEYDOWN, VK_F5, 0, 1, MAKEWPARAM(555, 1)},
      {WM_KEYDOWN, VK_F5, VK_CONTROL, 1, 0},
      {WM_KEYDOWN, 'S', VK_CONTROL, 1, MAKEWPARAM(556, 1)},
      {WM_KEYDOWN, 'S', 0, 1, 0},
      {WM_CHAR, 'a', 0, 1, MAKEWPARAM(557, 1)},
      {WM_KEYDOWN, 'A', 0, 1, 0},
      {WM_KEYUP, VK_F5, 0, 1, 0},
      {WM_SYSKEYDOWN, 'X', VK_MENU, altContext, MAKEWPARAM(558, 1)},
      {WM_KEYDOWN, 'X', VK_MENU, 1, MAKEWPARAM(558, 1)},  // the key state decides, not the message kind
      {WM_KEYDOWN, 'X', 0, 1, 0},
  };
  for (const auto& [message, key, held, lParam, expected] : cases) {
    BYTE keys[256] = {};
    keys[held] = held != 0 ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(window, message, key, lParam);
    MSG retrieved{};
    ASSERT_TRUE(GetMessageW(&retrieved, nullptr, 0, 0));
    command = 0;
    EXPECT_EQ(TranslateAcceleratorW(window, table.get(), &retrieved), expected != 0 ? 1 : 0) << key;
    EXPECT_EQ(command, expected) << key;
  }
  SetKeyboardState(saved);
}

} // namespace
