// A viewport as the core interface hands it out for a window.
#pragma once

#include <windows.h>

#include "hostsdk/api.h"
#include "hostsdk/heap.h"

class INode;

// A point in a window's client coordinates.
struct IPoint2 {
  int x = 0;
  int y = 0;
};

class HOSTSDK_API ViewExp : public HostHeapOperators {
 public:
  virtual ~ViewExp();
  // False for the view handed out for a window that belongs to no viewport.
  virtual bool IsAlive() const = 0;
  // The viewport's window; null when not alive.
  virtual HWND GetHWnd() const = 0;
};

// Hit-test flag: the press acts on the current selection as a whole (a selected object or the
// selection's transform gizmo is under the point).
inline constexpr int HIT_SELECTION = 64;

// Decides which nodes a pick may return.
class HOSTSDK_API PickNodeCallback : public HostHeapOperators {
 public:
  virtual ~PickNodeCallback();
  virtual BOOL Filter(INode* node) = 0;
};
