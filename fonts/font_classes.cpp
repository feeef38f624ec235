#include "fonts/font_classes.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::wstring_view, 17> fontWindowClasses = {
    L"Static",
    L"Button",
    L"Edit",
    L"CustEdit",
    L"CustButton",
    L"ComboBox",
    L"ComboLBox",
    L"ListBox",
    L"SysListView32",
    L"SysTreeView32",
    L"SysHeader32",
    L"SysTabControl32",
    L"SysLink",
    L"LINKCTRL_WINDOWCLASS",
    L"CustStatus",
    L"msctls_statusbar32",
    L"tooltips_class32",
};

}  // namespace

bool isFontWindowClass(std::wstring_view className) {
  return std::find(fontWindowClasses.begin(), fontWindowClasses.end(), className) != fontWindowClasses.end();
}

bool isQtWindowClass(std::wstring_view className) { return className.starts_with(L"Qt"); }
