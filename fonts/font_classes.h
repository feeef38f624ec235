// The window classes whose controls receive the UI font, and the Qt windows that are only reported.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// One of the 17 font window classes, compared exactly (case and whole name). A name is compared only
// with the classes of its own length, each comparison one of memory of a known size, which the
// compiler does in a few loads. Inlined into the apply pass's step, which calls it for every control.
[[gnu::always_inline]] inline bool isFontWindowClass(std::wstring_view className) {
  const auto is = [className]<std::size_t Size>(const wchar_t (&name)[Size]) {
    return std::memcmp(className.data(), name, (Size - 1) * sizeof(wchar_t)) == 0;
  };
  switch (className.size()) {
    case 4:
      return is(L"Edit");
    case 6:
      return is(L"Static") || is(L"Button");
    case 7:
      return is(L"ListBox") || is(L"SysLink");
    case 8:
      return is(L"CustEdit") || is(L"ComboBox");
    case 9:
      return is(L"ComboLBox");
    case 10:
      return is(L"CustButton") || is(L"CustStatus");
    case 11:
      return is(L"SysHeader32");
    case 13:
      return is(L"SysListView32") || is(L"SysTreeView32");
    case 15:
      return is(L"SysTabControl32");
    case 16:
      return is(L"tooltips_class32");
    case 18:
      return is(L"msctls_statusbar32");
    case 20:
      return is(L"LINKCTRL_WINDOWCLASS");
    default:
      return false;
  }
}

// A Qt window: its class name begins with "Qt" (case-sensitive).
inline bool isQtWindowClass(std::wstring_view className) { return className.starts_with(L"Qt"); }
