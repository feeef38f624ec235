// The host desktop: the host's custom controls keep their font as standard controls do, the host's own
// windows carry the names the plug-in looks for, and a desktop leaves nothing behind.
#include <gtest/gtest.h>
#include <hostctl/host_desktop.h>
#include <win32_control.h>
#include <win32_desktop.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

HFONT fontOf(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

std::wstring classOf(HWND window) {
  wchar_t name[200]{};
  GetClassNameW(window, name, 200);
  return name;
}

std::wstring titleOf(HWND window) {
  wchar_t title[500]{};
  GetWindowTextW(window, title, 500);
  return title;
}

std::vector<HWND> descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

bool ownedByThisProcess(HWND window) {
  DWORD processId = 0;
  return GetWindowThreadProcessId(window, &processId) != 0 && processId == GetCurrentProcessId();
}

class HostDesktopTest : public testing::Test {
 protected:
  HostDesktopTest() {
    win32ctl::resetDesktop();
    desktop.emplace();
  }
  ~HostDesktopTest() override {
    desktop.reset();
    win32ctl::resetDesktop();
  }

  std::optional<hostctl::HostDesktop> desktop;
};

TEST_F(HostDesktopTest, CustomControlsKeepTheirFontLikeStandardControls) {
  const HWND dialog = desktop->dialog(L"Rollout");
  const HFONT mine = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
  for (const wchar_t* className :
       {hostctl::custEditClass, hostctl::custButtonClass, hostctl::custStatusClass, hostctl::linkControlClass}) {
    // Made the way any module makes a control of a class that the host registered.
    const HWND control =
        CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, dialog, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr) << className;
    EXPECT_EQ(classOf(control), className);
    EXPECT_EQ(fontOf(control), nullptr) << className;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(mine), TRUE);
    EXPECT_EQ(fontOf(control), mine) << className;
    SendMessageW(control, WM_SETFONT, 0, TRUE);
    EXPECT_EQ(fontOf(control), nullptr) << className;
  }
  DeleteObject(mine);
}

TEST_F(HostDesktopTest, ControlsOfADialogGetTheDialogFontAndNestInPanels) {
  const HWND dialog = desktop->dialog(L"Rollout");
  const HWND edit = desktop->control(dialog, hostctl::custEditClass);
  const HWND panel = desktop->panel(dialog);
  const std::vector<HWND> buttons = desktop->controls(panel, L"Button", 2);
  const HWND status = desktop->control(dialog, L"msctls_statusbar32");
  EXPECT_EQ(descendants(dialog), (std::vector<HWND>{edit, panel, buttons[0], buttons[1], status}));
  for (HWND control : {edit, buttons[0], buttons[1], status}) EXPECT_EQ(fontOf(control), desktop->dialogFont());
  const std::optional<LOGFONTW> font = win32ctl::fontInfo(desktop->dialogFont());
  ASSERT_TRUE(font);
  EXPECT_STREQ(font->lfFaceName, L"MS Shell Dlg");
  EXPECT_EQ(font->lfHeight, -11);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_FALSE(IsWindowVisible(desktop->dialog(L"Hidden", false)));
}

TEST_F(HostDesktopTest, TheHostsOwnWindowsCarryTheirNames) {
  const HWND main = desktop->mainWindow();
  const HWND listener = desktop->listener();
  const HWND editor = desktop->scriptEditor();
  EXPECT_NE(titleOf(main).find(L"Animora Studio"), std::wstring::npos);
  EXPECT_EQ(titleOf(listener), L"HostScript Listener");
  EXPECT_EQ(classOf(editor), L"HS_EditorWindow");
  for (HWND window : {main, listener, editor}) {
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_TRUE(ownedByThisProcess(window));
  }
  ASSERT_EQ(descendants(listener).size(), 1u);
  EXPECT_EQ(classOf(descendants(listener)[0]), L"Edit");
  ASSERT_EQ(descendants(editor).size(), 1u);
  EXPECT_EQ(classOf(descendants(editor)[0]), L"Edit");
  EXPECT_EQ(desktop->listener(), listener) << "one listener while it is open";
  DestroyWindow(listener);
  EXPECT_NE(desktop->listener(), listener) << "a closed listener opens anew";
}

TEST_F(HostDesktopTest, QtWindowsAndWindowsOfOtherClassesKeepTheirClassName) {
  const HWND dialog = desktop->dialog(L"Rollout");
  const HWND qt = desktop->qtWindow(dialog);
  const HWND lowerQt = desktop->window(dialog, L"qtlike");
  EXPECT_EQ(classOf(qt), L"Qt5QWindowIcon");
  EXPECT_EQ(classOf(lowerQt), L"qtlike");
  EXPECT_EQ(classOf(desktop->window(dialog, L"QT5QWINDOWICON")), L"Qt5QWindowIcon")
      << "a name that differs only in letter case is the class registered first";
  SendMessageW(lowerQt, WM_SETFONT, reinterpret_cast<WPARAM>(desktop->dialogFont()), FALSE);
  EXPECT_EQ(fontOf(lowerQt), desktop->dialogFont()) << "the desktop's windows keep a font";
  EXPECT_EQ(GetParent(desktop->qtWindow(nullptr, L"Qt5QWindowToolSaveBits")), nullptr);
}

TEST_F(HostDesktopTest, AForeignWindowBelongsToAnotherProcess) {
  const HWND foreign = desktop->foreignWindow(L"Other application");
  EXPECT_TRUE(IsWindow(foreign));
  EXPECT_TRUE(IsWindowVisible(foreign));
  EXPECT_FALSE(ownedByThisProcess(foreign));
  EXPECT_EQ(titleOf(foreign), L"Other application");
}

TEST(HostDesktopLifetime, RegistersOnceAndLeavesNothingBehind) {
  win32ctl::resetDesktop();
  const std::size_t objectsBefore = win32ctl::gdiObjectCount();
  {
    hostctl::HostDesktop desktop;
    EXPECT_THROW(hostctl::HostDesktop{}, std::runtime_error) << "the host's classes exist once";
    const HWND dialog = desktop.dialog(L"Rollout");
    desktop.controls(desktop.panel(dialog), hostctl::custButtonClass, 3);
    desktop.listener();
    desktop.foreignWindow(L"Other");
  }
  EXPECT_EQ(win32ctl::gdiObjectCount(), objectsBefore);
  std::vector<HWND> topLevel;
  EnumWindows(
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&topLevel));
  EXPECT_TRUE(topLevel.empty());
  hostctl::HostDesktop again;
  EXPECT_NE(again.dialog(L"Again"), nullptr);
}

TEST(HostDesktopFaults, AClassOrAWindowThatCannotBeMadeIsAnErrorThatLeavesNothingBehind) {
  win32ctl::resetDesktop();
  win32ctl::failNext(win32ctl::Fault::RegisterClass, 1);
  try {
    hostctl::HostDesktop desktop;
    ADD_FAILURE() << "a desktop without its classes";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ("the host desktop cannot register the window class CustEdit", error.what());
  }
  hostctl::HostDesktop desktop;  // nothing of the failed desktop stands in the way
  win32ctl::failNext(win32ctl::Fault::CreateWindow, 1);
  try {
    desktop.dialog(L"Rollout");
    ADD_FAILURE() << "a dialog that CreateWindowExW refused";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ("the host desktop cannot create a window", error.what());
  }
  EXPECT_NE(desktop.dialog(L"Rollout"), nullptr);
  win32ctl::reset();
}

}  // namespace
