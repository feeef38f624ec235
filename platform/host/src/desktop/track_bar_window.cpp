#include "desktop/track_bar_window.h"

#include <new>
#include <unordered_map>

#include "desktop/font_keeping_window.h"
#include "hostctl/host_windows.h"

namespace {

using hostctl::TrackBarActivity;

// Never destroyed: a desktop destroyed during the process's exit still sends its track bars
// WM_NCDESTROY.
std::unordered_map<HWND, TrackBarActivity>& activities() {
  static auto* const table = new std::unordered_map<HWND, TrackBarActivity>;
  return *table;
}

// A count that cannot be stored for want of memory is lost; the track bar works on all the same.
void count(HWND window, int TrackBarActivity::*counter) noexcept {
  try {
    ++(activities()[window].*counter);
  } catch (const std::bad_alloc&) {
  }
}

void forget(HWND window) noexcept {
  try {
    activities().erase(window);
  } catch (const std::bad_alloc&) {  // the table could not even be made: there is nothing to forget
  }
}

void edit(HWND window) noexcept {
  InvalidateRect(window, nullptr, FALSE);
  count(window, &TrackBarActivity::edits);
}

}  // namespace

namespace hostdesktop {

LRESULT CALLBACK trackBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      SetCapture(window);
      count(window, &TrackBarActivity::presses);
      return 0;
    case WM_LBUTTONUP:
      count(window, &TrackBarActivity::releases);
      if (GetCapture() == window) ReleaseCapture();
      edit(window);
      return 0;
    case WM_KEYUP:
      if (wParam != VK_DELETE && wParam != VK_BACK) break;
      edit(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      if (BeginPaint(window, &paint)) EndPaint(window, &paint);
      count(window, &TrackBarActivity::paints);
      return 0;
    }
    case WM_NCDESTROY:
      forget(window);
      break;
    default:
      break;
  }
  return fontKeepingProcedure(window, message, wParam, lParam);
}

void forgetTrackBarActivity() { activities().clear(); }

}  // namespace hostdesktop

namespace hostctl {

TrackBarActivity trackBarActivity(HWND trackBar) {
  const auto& table = activities();
  const auto found = table.find(trackBar);
  return found == table.end() ? TrackBarActivity{} : found->second;
}

}  // namespace hostctl
