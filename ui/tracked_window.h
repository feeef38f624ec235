// A host window that the bridge has subclassed, and why.
#pragma once

#include <windows.h>

// Why a window is subclassed; a record may hold several roles.
enum WindowRole : UINT {
  TrackBarRole = 1,      // a host track bar found at binding
  ButtonParentRole = 2,  // the parent of command button 40800, found at binding
  ComDragRole = 4,       // a window under the mouse during an armed COM drag
  GestureRole = 8,       // the viewport window of a gesture escape
};

struct TrackedWindow {
  HWND window = nullptr;
  UINT roles = 0;
  bool armed = false;        // a world copy was armed by the Shift+press on this track bar
  bool releasing = false;    // the left button is being released on this armed track bar
  bool editPending = false;  // edited (or refreshed); reports after its next paint
};
