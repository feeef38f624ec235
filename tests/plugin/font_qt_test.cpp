// FontQtDirty and FontQtHandles from script: the Qt windows at and below the font roots, each once and
// in ascending order, the roots that are gone, the descendant limit and the failure.
#ifndef _WIN32
#include <win32_desktop.h>
#endif
#include <hostctl/host_control.h>
#include <hostctl/script_calls.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "font_testing.h"

namespace {

using FontQt = FontTest;

HostScript_TLS& scriptThread() { return *static_cast<HostScript_TLS*>(TlsGetValue(thread_locals_index)); }

std::vector<HWND> handlesOf(Value* result) {
  EXPECT_TRUE(result->is_kind_of(&Array_class));
  auto* array = static_cast<Array*>(result);
  std::vector<HWND> handles;
  for (int index = 0; index < array->size; ++index) {
    EXPECT_TRUE(array->data[index]->is_kind_of(&IntegerPtr_class)) << index;
    handles.push_back(array->data[index]->to_hwnd());
  }
  return handles;
}

// The handles in ascending order of their values, as FontQtHandles gives them: Windows hands out handles
// in no particular order (a reused slot may give a later window a lower handle).
std::vector<HWND> ascending(std::vector<HWND> handles) {
  std::sort(handles.begin(), handles.end(), [](HWND left, HWND right) {
    return reinterpret_cast<std::uintptr_t>(left) < reinterpret_cast<std::uintptr_t>(right);
  });
  return handles;
}

TEST_F(FontQt, NothingIsReportedBeforeAPass) {
  EXPECT_FALSE(fontQtDirty());
  EXPECT_TRUE(handlesOf(call(L"FontQtHandles")).empty());
  EXPECT_FALSE(fontQtDirty());
}

// The panel is a root of its own and lies inside the dialog: the Qt window below it is reported once.
TEST_F(FontQt, QtWindowsAtAndBelowTheRootsAreReportedOnceInAscendingOrder) {
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND qtInDialog = desktop->qtWindow(dialog);
  const HWND panel = desktop->panel(dialog);
  const HWND qtInPanel = desktop->qtWindow(desktop->panel(panel), L"Qt5QWindowToolSaveBits");
  desktop->window(panel, L"qtlike");
  desktop->window(panel, L"HostQtView");
  const HWND qtRoot = desktop->qtWindow(nullptr);
  const HWND qtBelowRoot = desktop->qtWindow(qtRoot, L"QtChild");
  desktop->qtWindow(desktop->dialog(L"Not a root"));
  EXPECT_TRUE(fontApply(panel));
  EXPECT_TRUE(fontApply(qtRoot));
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_TRUE(fontQtDirty());
  Value* result = call(L"FontQtHandles");
  EXPECT_EQ(handlesOf(result), ascending({qtInDialog, qtInPanel, qtRoot, qtBelowRoot}));
  EXPECT_EQ(result, scriptThread().current_result);
  EXPECT_FALSE(fontQtDirty());
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_TRUE(fontQtDirty()) << "every completed pass sets the mark";
}

// The Qt window of another process is embedded in a root.
TEST_F(FontQt, RootsThatAreGoneAreDroppedAndForeignDescendantsAreNotReported) {
  const HWND closed = desktop->dialog(L"Closed");
  desktop->qtWindow(closed);
  const HWND kept = desktop->dialog(L"Kept");
  const HWND qt = desktop->qtWindow(kept);
  foreignChild(*desktop, kept, hostctl::qtWindowClass);
  for (HWND root : {closed, kept}) EXPECT_TRUE(fontApply(root));
  DestroyWindow(closed);
  EXPECT_EQ(fontCount(), 2);
  EXPECT_EQ(handlesOf(call(L"FontQtHandles")), std::vector<HWND>{qt});
  EXPECT_EQ(fontCount(), 1);
}

#ifndef _WIN32  // only our layer can make a window of this process another process's
// A root that was ours when it was applied and now names another process's window (on Windows, a handle
// that was reused).
TEST_F(FontQt, ARootThatNowBelongsToAnotherProcessIsDropped) {
  const HWND turned = desktop->dialog(L"Turned foreign");
  desktop->qtWindow(turned);
  const HWND kept = desktop->dialog(L"Kept");
  const HWND qt = desktop->qtWindow(kept);
  for (HWND root : {turned, kept}) EXPECT_TRUE(fontApply(root));
  win32ctl::setOtherProcess(turned, true);
  EXPECT_EQ(fontCount(), 2);
  EXPECT_EQ(handlesOf(call(L"FontQtHandles")), std::vector<HWND>{qt});
  EXPECT_EQ(fontCount(), 1);
}
#endif

// The panel is the first descendant listed, so the 2000th and 2001st are the last two windows in it.
TEST_F(FontQt, AtMost2000DescendantsOfEachRootAreExamined) {
  const HWND dialog = desktop->dialog(L"Large");
  const HWND panel = desktop->panel(dialog);
  desktop->controls(panel, L"Static", 1998);
  const HWND examined = desktop->qtWindow(panel);
  desktop->qtWindow(panel);
  EXPECT_TRUE(fontApply(dialog));
  EXPECT_EQ(handlesOf(call(L"FontQtHandles")), std::vector<HWND>{examined});
}

// The result array cannot be allocated: the mark stays for the next call, and the closed root that was
// already found stays dropped.
TEST_F(FontQt, AFailedCollectionKeepsTheMarkForTheNextCall) {
  const HWND closed = desktop->dialog(L"Closed");
  const HWND dialog = desktop->dialog(L"Tool");
  const HWND qt = desktop->qtWindow(dialog);
  EXPECT_TRUE(fontApply(closed));
  EXPECT_TRUE(fontApply(dialog));
  DestroyWindow(closed);
  FPInterface* const fonts = bridge();
  hostctl::failNextAllocations(1);
  EXPECT_EQ(scriptError([&] { hostctl::callFunction(fonts, L"FontQtHandles", {}); }),
            L"Native font Qt enumeration failed");
  EXPECT_TRUE(fontQtDirty());
  EXPECT_EQ(fontCount(), 1);
  EXPECT_EQ(handlesOf(call(L"FontQtHandles")), std::vector<HWND>{qt});
  EXPECT_FALSE(fontQtDirty());
}

}  // namespace
