// FontBeginScope and FontEndScope: the windows that opened between the two receive the UI font, except
// the host's listener, script editor and main window and windows that are not shown.
#include <hostsdk/hostsdk.h>

#include <string_view>
#include <utility>

#include "bridge/bridge_operations.h"
#include "fonts/apply_pass.h"
#include "fonts/font_manager.h"
#include "fonts/window_identity.h"
#include "fonts/window_snapshot.h"

namespace {

constexpr std::wstring_view listenerTitle = L"HostScript Listener";
constexpr std::wstring_view mainWindowTitlePart = L"Animora Studio";
constexpr std::wstring_view scriptEditorClass = L"HS_EditorWindow";

bool receivesScopeFont(HWND window) {
  const WindowText<200> className = windowClassName(window);
  const WindowText<500> title = windowTitle(window);
  return isOwnProcessWindow(window) && title.view() != listenerTitle &&
         title.view().find(mainWindowTitlePart) == std::wstring_view::npos && className.view() != scriptEditorClass &&
         IsWindowVisible(window);
}

// Each new window gets an apply pass of its own, in ascending handle order; a failing pass ends the
// round, so later windows are not done.
void applyToNewWindows(FontManager& fonts, const WindowSnapshot& before) {
  for (HWND window : takeWindowSnapshot()) {
    if (!before.contains(window) && receivesScopeFont(window)) applyPass(fonts, window);
  }
}

}  // namespace

void fontBeginScope(FontManager& fonts) {
  try {
    fonts.fontScopes.push_back(takeWindowSnapshot());
  } catch (...) {
    throw RuntimeError(L"Native font begin failed");
  }
}

// The scope is off the stack before anything can fail.
void fontEndScope(FontManager& fonts) {
  if (fonts.fontScopes.empty()) return;
  const WindowSnapshot before = std::move(fonts.fontScopes.back());
  fonts.fontScopes.pop_back();
  try {
    applyToNewWindows(fonts, before);
  } catch (...) {
    throw RuntimeError(L"Native font end failed");
  }
}
