// The table that finds windows by handle, on its own: the class names its pages keep, pages that go
// once their handles are used up, and the last handle below 2^32.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "window_handles.h"

namespace {

using win32::user::Window;
using win32::user::WindowClass;
using win32::user::WindowHandles;

constexpr std::uintptr_t firstHandle = 0x10010;  // the desktop's: a page starts at the first handle
constexpr std::size_t pageSize = 512;

class Handles : public testing::Test {
 protected:
  HWND add(const std::wstring& className, DWORD threadId = 7) {
    auto& windowClass = classes_[className];
    if (!windowClass) {
      windowClass = std::make_shared<WindowClass>();
      windowClass->name = className;
    }
    auto window = std::make_shared<Window>();
    window->windowClass = windowClass;
    window->threadId = threadId;
    return handles_.add(std::move(window));
  }
  // The class name as read without the lock, or "(not copied)".
  std::wstring copied(HWND handle, std::size_t room = 300) const {
    std::wstring buffer(room, L'x');
    const std::size_t length = handles_.copyClassName(handle, buffer.data(), room);
    return length == WindowHandles::notCopied ? L"(not copied)" : buffer.substr(0, length);
  }

  WindowHandles handles_{firstHandle};
  std::map<std::wstring, std::shared_ptr<WindowClass>> classes_;
};

// Two names that differ only in their first character.
TEST_F(Handles, APageKeepsEachClassNameOnceForAllItsWindows) {
  std::vector<HWND> made;
  for (std::size_t i = 0; i < pageSize; ++i) {
    made.push_back(add(i % 2 == 0 ? L"Even" : L"Oven"));
  }
  for (std::size_t i = 0; i < pageSize; ++i) {
    ASSERT_EQ(copied(made[i]), i % 2 == 0 ? L"Even" : L"Oven") << i;
  }
}

// A page whose names fill its room exactly still goes once its windows are removed.
TEST_F(Handles, APageWhoseNamesFillItsRoomStillGoes) {
  const std::wstring longest(1024, L'n');
  std::vector<HWND> made;
  for (std::size_t i = 0; i < pageSize; ++i) {
    made.push_back(add(longest));
  }
  EXPECT_EQ(copied(made.back(), 2000), longest);
  for (HWND handle : made) {
    handles_.remove(handle);
  }
  EXPECT_EQ(handles_.pages(), 0u);
}

// 32 different names a page, or 1024 characters (each name taking an even number): a window whose
// name does not fit is still found, and its name is not copied (the caller reads it under the lock).
TEST_F(Handles, APageKeepsAtMost32NamesAnd1024Characters) {
  std::vector<HWND> made;
  for (int i = 0; i < 33; ++i) {
    made.push_back(add(L"Class" + std::to_wstring(i)));
  }
  EXPECT_EQ(copied(made[0]), L"Class0");
  EXPECT_EQ(copied(made[31]), L"Class31");
  EXPECT_EQ(copied(made[32]), L"(not copied)");
  EXPECT_NE(handles_.find(made[32]), nullptr);
  EXPECT_EQ(copied(add(L"Class5")), L"Class5") << "a name kept already";
}

TEST_F(Handles, APageKeepsNamesUpToExactly1024Characters) {
  const struct {
    std::vector<std::size_t> lengths;  // of the names in one page, in order
    std::vector<bool> kept;
  } cases[] = {
      {{511, 511, 1}, {true, true, false}},  // 512 + 512: full
      {{511, 510, 1}, {true, true, true}},   // 512 + 510 + 2
      {{511, 510, 3}, {true, true, false}},
      {{1, 1021}, {true, true}},             // 2 + 1022
      {{1, 1023, 1}, {true, false, true}},   // 2 + 1024 is too much; a name not kept takes no room
      {{1024}, {true}},
      {{1025}, {false}},
  };
  std::uintptr_t page = 0;
  for (const auto& [lengths, kept] : cases) {
    WindowHandles handles(firstHandle);
    std::vector<std::shared_ptr<WindowClass>> classes;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      auto windowClass = std::make_shared<WindowClass>();
      windowClass->name = std::wstring(lengths[i], static_cast<wchar_t>(L'a' + i));
      auto window = std::make_shared<Window>();
      window->windowClass = windowClass;
      classes.push_back(windowClass);
      const HWND handle = handles.add(std::move(window));
      std::wstring buffer(2000, L'x');
      const std::size_t length = handles.copyClassName(handle, buffer.data(), buffer.size());
      EXPECT_EQ(length != WindowHandles::notCopied, kept[i]) << "case " << page << ", name " << i;
      if (length != WindowHandles::notCopied) {
        EXPECT_EQ(buffer.substr(0, length + 1), classes[i]->name + L"x") << "case " << page << ", name " << i;
      }
    }
    ++page;
  }
}

// A name is copied up to the room given, a word at a time, and nothing beyond its end is written.
TEST_F(Handles, ANameIsCopiedUpToTheRoomAndNoFurther) {
  const HWND odd = add(L"ABCDE");
  const HWND even = add(L"ABCD");
  for (const auto& [handle, room, expected] : {std::tuple{odd, 300, L"ABCDE"}, std::tuple{odd, 3, L"ABC"},
                                               std::tuple{odd, 4, L"ABCD"}, std::tuple{even, 300, L"ABCD"},
                                               std::tuple{even, 1, L"A"}, std::tuple{odd, 0, L""}}) {
    std::wstring buffer(8, L'x');
    const std::size_t length = handles_.copyClassName(handle, buffer.data(), static_cast<std::size_t>(room));
    EXPECT_EQ(buffer.substr(0, length), expected) << room;
    EXPECT_EQ(buffer.substr(length), std::wstring(8 - length, L'x')) << room;
  }
}

TEST_F(Handles, IdentitiesTellTheThreadAndTheOtherProcessMark) {
  const HWND mine = add(L"Mine", 12);
  auto other = std::make_shared<Window>();
  other->windowClass = std::make_shared<WindowClass>();
  other->otherProcess = true;
  Window& otherWindow = *other;
  const HWND theirs = handles_.add(std::move(other));
  for (const auto& [handle, otherProcess, threadId] : {std::tuple{mine, false, 12u}, std::tuple{theirs, true, 0u}}) {
    const WindowHandles::Identity identity = handles_.identity(handle);
    EXPECT_TRUE(identity.alive);
    EXPECT_EQ(identity.otherProcess, otherProcess);
    EXPECT_EQ(identity.threadId, threadId);
  }
  otherWindow.otherProcess = false;
  handles_.updateIdentity(otherWindow);
  EXPECT_FALSE(handles_.identity(theirs).otherProcess);
  const auto value = reinterpret_cast<std::uintptr_t>(mine);
  for (const std::uintptr_t between : {value + 1, value + 2, value + 3}) {
    EXPECT_FALSE(handles_.identity(reinterpret_cast<HWND>(between)).alive) << "a value between two handles";
    EXPECT_EQ(handles_.find(reinterpret_cast<HWND>(between)), nullptr);
  }
  handles_.remove(mine);
  EXPECT_FALSE(handles_.identity(mine).alive);
  EXPECT_EQ(copied(mine), L"(not copied)");
}

// A page goes once every handle in it was handed out and its window removed, and the table's memory
// follows the windows alive; the handles of a page that went name nothing, though a page is reused,
// and the reused page keeps names afresh (the first one's filled its room for names).
TEST_F(Handles, APageGoesOnceAllItsHandlesWereUsedAndRemoved) {
  std::vector<HWND> firstPage;
  for (std::size_t i = 0; i < pageSize; ++i) {
    const std::wstring number = std::to_wstring(100 + i % 32).substr(1);
    firstPage.push_back(add(L"First" + std::wstring(25, L'-') + number));  // 32 names of 32 characters
  }
  ASSERT_EQ(copied(firstPage[31]), L"First" + std::wstring(25, L'-') + L"31");
  EXPECT_EQ(handles_.pages(), 1u);
  const HWND next = add(L"Second");
  EXPECT_EQ(handles_.pages(), 2u);
  for (std::size_t i = 0; i + 1 < pageSize; ++i) {
    handles_.remove(firstPage[i]);
  }
  EXPECT_EQ(handles_.pages(), 2u) << "a window of the page is left";
  handles_.remove(firstPage.back());
  EXPECT_EQ(handles_.pages(), 1u);

  std::vector<HWND> later;
  for (std::size_t i = 0; i + 1 < pageSize; ++i) {
    later.push_back(add(L"Third"));
  }
  std::vector<HWND> reused;  // in the page that went, with 32 names of their own
  for (int i = 0; i < 32; ++i) {
    reused.push_back(add(L"Third" + std::to_wstring(i)));
  }
  EXPECT_EQ(handles_.pages(), 2u) << "the next page, on the memory of the one that went";
  for (HWND handle : firstPage) {
    ASSERT_EQ(handles_.find(handle), nullptr);
    ASSERT_EQ(handles_.hold(handle), nullptr);
    ASSERT_FALSE(handles_.identity(handle).alive);
    ASSERT_EQ(copied(handle), L"(not copied)");
  }
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(copied(reused[static_cast<std::size_t>(i)]), L"Third" + std::to_wstring(i));
  }
  EXPECT_EQ(copied(next), L"Second");
  handles_.remove(next);
  for (HWND handle : later) {
    handles_.remove(handle);
  }
  EXPECT_EQ(handles_.pages(), 1u) << "only the page of the next handle";
}

// A table of 512 pages that went all but its last one still finds that page's window; once that
// page goes too, the table's handles name nothing, though its memory serves the next table.
TEST_F(Handles, APageTableWithAPageLeftKeepsIt) {
  const HWND first = add(L"Gone");
  handles_.remove(first);
  const std::size_t lastOfPage510 = 511 * pageSize - 1;
  HWND held = nullptr;  // keeps page 510 until page 511 is in use
  for (std::size_t i = 1; i + 1 < pageSize * pageSize; ++i) {
    const HWND made = add(L"Gone");
    if (i == lastOfPage510) {
      held = made;
    } else {
      handles_.remove(made);
    }
  }
  const HWND last = add(L"Last");
  handles_.remove(held);
  EXPECT_EQ(handles_.pages(), 1u);
  EXPECT_NE(handles_.find(last), nullptr);
  EXPECT_EQ(copied(last), L"Last");
  handles_.remove(last);
  EXPECT_EQ(handles_.pages(), 0u);
  EXPECT_EQ(copied(add(L"Next")), L"Next") << "the next table";
  EXPECT_EQ(handles_.find(first), nullptr);
  EXPECT_FALSE(handles_.identity(first).alive);
}

// Handles are 32-bit values: the last one is the last step of 4 below 2^32.
TEST(WindowHandleLimit, TheLastHandleIsBelow2To32AndThenAddThrows) {
  const std::uintptr_t first = (std::uintptr_t{1} << 32) - 3 * 4;
  WindowHandles handles(first);
  auto window = [] {
    auto made = std::make_shared<Window>();
    made->windowClass = std::make_shared<WindowClass>();
    return made;
  };
  handles.add(window());
  handles.add(window());
  const HWND last = handles.add(window());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(last), 0xFFFFFFFCu);
  EXPECT_THROW(handles.add(window()), std::length_error);
  EXPECT_TRUE(handles.identity(last).alive);

  WindowHandles desktopHandles(firstHandle);
  desktopHandles.leaveOnly(1);
  const HWND desktopLast = desktopHandles.add(window());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(desktopLast), 0xFFFFFFFCu);
  EXPECT_THROW(desktopHandles.add(window()), std::length_error);
  EXPECT_TRUE(desktopHandles.identity(desktopLast).alive);
  Window& lastWindow = *desktopHandles.find(desktopLast);
  lastWindow.otherProcess = true;
  desktopHandles.updateIdentity(lastWindow);
  EXPECT_TRUE(desktopHandles.identity(desktopLast).otherProcess);
  desktopHandles.remove(desktopLast);
  EXPECT_EQ(desktopHandles.find(desktopLast), nullptr);
  for (const std::uintptr_t beyond : {std::uintptr_t{1} << 32, firstHandle + (std::uintptr_t{1} << 32)}) {
    EXPECT_FALSE(desktopHandles.identity(reinterpret_cast<HWND>(beyond)).alive) << "no handle is 2^32 or more";
  }
}

} // namespace
