#include "font_scene.h"

#include <hostctl/host_control.h>
#include <win32_desktop.h>

#include <algorithm>
#include <array>

namespace bench {

namespace {

constexpr UINT fontMessageTimeout = 50;

HFONT fontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

}  // namespace

FontScene::FontScene(int controlCount) {
  win32ctl::resetDesktop();
  loadPlugin(module_);
  desktop_.emplace();
  dialog_ = desktop_->dialog(L"Tool");
  // The three classes in turn, as equal in number as the count allows.
  const std::array<const wchar_t*, 3> classNames{L"Static", L"Edit", L"CustButton"};
  for (int index = 0; index < 3; ++index) {
    const int count = controlCount / 3 + (index < controlCount % 3 ? 1 : 0);
    const std::vector<HWND> made = desktop_->controls(dialog_, classNames[static_cast<size_t>(index)], count);
    controls_.insert(controls_.end(), made.begin(), made.end());
  }
  bareFont_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Microsoft YaHei UI");
  apply_.emplace(L"FontApply", std::initializer_list<FPValue>{argument(TYPE_HWND, dialog_)});
  stop_.emplace(L"FontStop", std::initializer_list<FPValue>{});
}

FontScene::~FontScene() {
  DeleteObject(bareFont_);
  apply_.reset();
  stop_.reset();
  desktop_.reset();
  module_.reset();
  hostctl::resetHost();
  win32ctl::resetDesktop();
}

void FontScene::apply() { (*apply_)(); }
void FontScene::stop() { (*stop_)(); }

void FontScene::bareApply() { bareMessages(bareFont_); }
void FontScene::bareStop() { bareMessages(desktop_->dialogFont()); }

bool FontScene::everyControlChanged() const {
  const HFONT dialogFont = desktop_->dialogFont();
  return std::none_of(controls_.begin(), controls_.end(), [&](HWND control) { return fontOf(control) == dialogFont; });
}

void FontScene::bareMessages(HFONT font) {
  for (HWND control : controls_) {
    DWORD_PTR current = 0;
    SendMessageTimeoutW(control, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, fontMessageTimeout, &current);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1, SMTO_ABORTIFHUNG, fontMessageTimeout,
                        &result);
    benchmark::DoNotOptimize(current);
  }
}

}  // namespace bench
