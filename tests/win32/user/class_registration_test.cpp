// Window classes: registration, names, atoms and unregistration.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window_test_support.h"
#include "wine_deviation.h"

namespace {

using usertest::Window;
using usertest::WindowClass;

HINSTANCE thisModule() {
  return GetModuleHandleW(nullptr);
}

WNDCLASSW classNamed(const wchar_t* name, HINSTANCE instance) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  return windowClass;
}

TEST(ClassRegistration, TwiceFailsWithClassAlreadyExistsWhateverTheCase) {
  const WindowClass registered(L"RegistrationTwice");
  const WNDCLASSW sameName = classNamed(L"RegistrationTwice", thisModule());
  SetLastError(0);
  EXPECT_EQ(RegisterClassW(&sameName), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

  WNDCLASSEXW lowerCase{};
  lowerCase.cbSize = sizeof lowerCase;
  lowerCase.lpfnWndProc = DefWindowProcW;
  lowerCase.hInstance = thisModule();
  lowerCase.lpszClassName = L"registrationtwice";
  SetLastError(0);
  EXPECT_EQ(RegisterClassExW(&lowerCase), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

// A class name is an atom's text: at most 255 characters.
TEST(ClassRegistration, ANameOfMoreThan255CharactersFailsWithInvalidParameter) {
  const std::wstring longest(255, L'n');
  const WindowClass registered(longest.c_str());
  const std::wstring tooLong(256, L'n');
  const WNDCLASSW tooLongClass = classNamed(tooLong.c_str(), thisModule());
  SetLastError(0);
  EXPECT_EQ(RegisterClassW(&tooLongClass), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(ClassRegistration, SameNameForAnotherInstanceGetsTheSameAtom) {
  const WindowClass registered(L"RegistrationPerInstance");
  static int otherModule;
  const HINSTANCE otherInstance = reinterpret_cast<HINSTANCE>(&otherModule);
  const WNDCLASSW other = classNamed(L"RegistrationPerInstance", otherInstance);
  EXPECT_EQ(RegisterClassW(&other), registered.atom());
  EXPECT_TRUE(UnregisterClassW(L"RegistrationPerInstance", otherInstance));
}

TEST(ClassRegistration, UnregisterTwiceFailsWithClassDoesNotExist) {
  const WNDCLASSW windowClass = classNamed(L"RegistrationUnregister", thisModule());
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  EXPECT_TRUE(UnregisterClassW(L"RegistrationUnregister", thisModule()));
  SetLastError(0);
  EXPECT_FALSE(UnregisterClassW(L"RegistrationUnregister", thisModule()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
  EXPECT_NE(RegisterClassW(&windowClass), 0) << "the name is free again";
  EXPECT_TRUE(UnregisterClassW(L"RegistrationUnregister", thisModule()));
}

TEST(ClassRegistration, ClassWithWindowsCannotBeUnregistered) {
  const WNDCLASSW windowClass = classNamed(L"RegistrationInUse", thisModule());
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  {
    const Window window(L"RegistrationInUse", WS_POPUP);
    SetLastError(0);
    EXPECT_FALSE(UnregisterClassW(L"RegistrationInUse", thisModule()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  }
  EXPECT_TRUE(UnregisterClassW(L"RegistrationInUse", thisModule()));
}

TEST(ClassRegistration, WindowsCanBeCreatedByAtomAndUnknownClassesFail) {
  const WindowClass registered(L"RegistrationByAtom");
  const Window byAtom(MAKEINTATOM(registered.atom()), WS_POPUP);
  wchar_t name[32] = {};
  EXPECT_EQ(GetClassNameW(byAtom, name, 32), 18);
  EXPECT_STREQ(name, L"RegistrationByAtom");

  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  SKIP_ON_WINE("CreateWindowExW with an unregistered class fails with ERROR_CLASS_DOES_NOT_EXIST "
               "(Windows: ERROR_CANNOT_FIND_WND_CLASS)");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST(ClassNames, AreTruncatedToTheBufferAndNeedRoomForOneCharacter) {
  const WindowClass registered(L"ProbeCls");
  const Window window(L"ProbeCls", WS_POPUP);
  const struct {
    int size;
    int result;
    const wchar_t* text;
  } cases[] = {{32, 8, L"ProbeCls"}, {9, 8, L"ProbeCls"}, {8, 7, L"ProbeCl"}, {3, 2, L"Pr"}};
  for (const auto& [size, result, text] : cases) {
    wchar_t buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(GetClassNameW(window, buffer, size), result) << "size " << size;
    EXPECT_STREQ(buffer, text) << "size " << size;
  }
  for (const int size : {1, 0}) {
    wchar_t buffer[4] = {L'#', L'#', L'#', L'\0'};
    SetLastError(0);
    EXPECT_EQ(GetClassNameW(window, buffer, size), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_STREQ(buffer, L"###") << "the buffer stays untouched";
  }
}

TEST(ClassNames, StandardClassesAndTheDesktopReportTheirOwnSpelling) {
  const WindowClass registered(L"ClassNameParent");
  const Window parent(L"ClassNameParent", WS_POPUP);
  const Window button(L"button", WS_CHILD, parent, 1);
  const Window label(L"STATIC", WS_CHILD, parent, 2);
  wchar_t name[32] = {};
  GetClassNameW(button, name, 32);
  EXPECT_STREQ(name, L"Button");
  GetClassNameW(label, name, 32);
  EXPECT_STREQ(name, L"Static");
  GetClassNameW(GetDesktopWindow(), name, 32);
  EXPECT_STREQ(name, L"#32769");
}

// Windows of many classes made one after another, in groups: names that begin another's, names of many
// lengths up to the longest a class may have, and many short names. Each reports its own name, whole or
// cut to the buffer. Between the groups come 512 windows of one class, so that in our layer, whose
// handle table keeps the class names of 512 windows together, no two groups share that room.
TEST(ClassNames, WindowsOfManyClassesEachReportTheirOwn) {
  std::vector<std::wstring> names = {L"PrefixedLonger", L"Prefixed", L"Prefix", L"PrefixedLongest"};
  for (int index = 1; index <= 20; ++index) {
    names.push_back(L"Long" + std::to_wstring(index) + std::wstring(static_cast<std::size_t>(index * 12), L'x'));
  }
  names.push_back(std::wstring(255, L'L'));
  for (int index = 0; index < 70; ++index) {
    names.push_back(L"Short" + std::to_wstring(index));
  }
  const std::size_t groupStarts[] = {4, 25};
  const WindowClass filler(L"ManyClassesFiller");
  std::vector<std::unique_ptr<WindowClass>> classes;
  std::vector<Window> fillers;
  std::vector<Window> windows;
  for (std::size_t index = 0; index < names.size(); ++index) {
    if (std::find(std::begin(groupStarts), std::end(groupStarts), index) != std::end(groupStarts)) {
      for (int count = 0; count < 512; ++count) fillers.emplace_back(L"ManyClassesFiller", WS_POPUP);
    }
    classes.push_back(std::make_unique<WindowClass>(names[index].c_str()));
    windows.emplace_back(names[index].c_str(), WS_POPUP);
  }
  for (std::size_t index = 0; index < names.size(); ++index) {
    wchar_t whole[300];
    ASSERT_EQ(GetClassNameW(windows[index], whole, 300), static_cast<int>(names[index].size())) << index;
    EXPECT_EQ(whole, names[index]);
    wchar_t cut[8];
    const std::wstring_view kept = std::wstring_view(names[index]).substr(0, 7);
    ASSERT_EQ(GetClassNameW(windows[index], cut, 8), static_cast<int>(kept.size())) << index;
    EXPECT_EQ(std::wstring_view(cut), kept);
  }
}

TEST(ClassNames, InvalidWindowLeavesTheBufferAlone) {
  const WindowClass registered(L"ClassNameDestroyed");
  HWND destroyed = CreateWindowExW(0, L"ClassNameDestroyed", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
  DestroyWindow(destroyed);
  wchar_t buffer[4] = {L'#', L'\0'};
  EXPECT_EQ(GetClassNameW(destroyed, buffer, 4), 0);
  EXPECT_STREQ(buffer, L"#");
}

} // namespace
