#include "core/viewports.h"

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/live_node.h"
#include "hostctl/default_host_ui.h"
#include "hostctl/host_windows.h"

ViewExp::~ViewExp() = default;
PickNodeCallback::~PickNodeCallback() = default;

namespace {

// Class names of viewports compare exactly, as the host's own code compares them.
bool isViewport(HWND window) {
  wchar_t className[64]{};
  return GetClassNameW(window, className, 64) > 0 && std::wcscmp(className, hostctl::viewportClass) == 0;
}

// The window itself or its nearest ancestor that is a viewport, or null.
HWND viewportOf(HWND window) {
  for (HWND current = window; current; current = GetParent(current)) {
    if (isViewport(current)) return current;
  }
  return nullptr;
}

bool holds(const RECT& area, POINT point) {
  return point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom;
}

// A view is bound to one window and is alive while that window exists as a viewport.
class WindowView final : public ViewExp {
 public:
  explicit WindowView(HWND window) : window_(window) {}
  bool IsAlive() const override { return window_ && isViewport(window_); }
  HWND GetHWnd() const override { return IsAlive() ? window_ : nullptr; }

 private:
  HWND window_;
};

struct HitArea {
  HWND viewport;
  RECT area;
};

// The node is kept by handle: a placement of a node deleted since never answers a pick.
struct Placement {
  HWND viewport;
  AnimHandle node;
  RECT area;
};

// What the control API sets; a host reset brings back these defaults.
struct ViewportSettings {
  std::vector<HitArea> selectionHitAreas;
  std::vector<Placement> placements;  // in the order they were placed
  bool queriesFail = false;
};

struct Viewports {
  WindowView noViewport{nullptr};
  std::unordered_map<HWND, WindowView> views;  // by viewport window; never erased
  ViewportSettings settings;
};

// Never destroyed: a module may still hold a view while the process exits.
Viewports& state() {
  static auto* const instance = new Viewports;
  return *instance;
}

}  // namespace

namespace viewports {

void checkQueries() {
  if (state().settings.queriesFail) throw std::runtime_error("viewport query failed");
}

ViewExp& viewOf(HWND window) {
  checkQueries();
  Viewports& viewports = state();
  const HWND viewport = viewportOf(window);
  if (!viewport) return viewports.noViewport;
  return viewports.views.try_emplace(viewport, viewport).first->second;
}

bool inSelectionHitArea(ViewExp& view, IPoint2 point) {
  const HWND viewport = view.GetHWnd();
  if (!viewport) return false;
  const auto& areas = state().settings.selectionHitAreas;
  return std::any_of(areas.begin(), areas.end(), [viewport, point](const HitArea& hit) {
    return hit.viewport == viewport && holds(hit.area, POINT{point.x, point.y});
  });
}

INode* nodeAt(HWND window, IPoint2 point, PickNodeCallback* filter) {
  const HWND viewport = viewportOf(window);
  if (!viewport) return nullptr;
  POINT where{point.x, point.y};
  if (window != viewport && !(ClientToScreen(window, &where) && ScreenToClient(viewport, &where))) return nullptr;
  // Placements are read by index, newest first, and afresh after each filter call: the filter may place
  // nodes (or reset the host) while it judges one.
  const auto& placements = state().settings.placements;
  for (size_t index = placements.size(); index-- > 0;) {
    if (index >= placements.size()) continue;
    const Placement placement = placements[index];
    if (placement.viewport != viewport || !holds(placement.area, where)) continue;
    INode* node = coreinterface::liveNode(placement.node);
    if (node && (!filter || filter->Filter(node))) return node;
  }
  return nullptr;
}

void reset() { state().settings = {}; }

}  // namespace viewports

namespace hostctl {

void setSelectionHitArea(HWND viewport, RECT area) { state().settings.selectionHitAreas.push_back({viewport, area}); }

void placeNode(HWND viewport, INode* node, RECT area) {
  state().settings.placements.push_back({viewport, Animatable::GetHandleByAnim(node), area});
}

void failViewportQueries(bool failing) { state().settings.queriesFail = failing; }

}  // namespace hostctl
