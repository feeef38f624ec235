// A host window that the bridge has subclassed, and why; and the records of all of them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <list>

class NativeBridge;

// Why a window is subclassed; a record may hold several roles.
enum WindowRole : UINT {
  TrackBarRole = 1,      // a host track bar found at binding
  ButtonParentRole = 2,  // the parent of command button 40800, found at binding
  ComDragRole = 4,       // a window under the mouse during an armed COM drag
  GestureRole = 8,       // the viewport window of a gesture escape
};

struct TrackedWindow {
  NativeBridge* bridge = nullptr;  // the bridge that tracks the window
  HWND window = nullptr;
  UINT roles = 0;
  bool armed = false;        // a world copy was armed by the Shift+press on this track bar
  bool releasing = false;    // the left button is being released on this armed track bar
  bool editPending = false;  // edited (or refreshed); reports after its next paint
};

// The records in the order their windows were tracked. A record stays at its address from tracking until
// its window is forgotten, whatever is tracked or forgotten meanwhile: the window's subclassing carries
// that address as its reference data, which finds the record at once. A forgotten record is gone, so code
// that may have been re-entered meanwhile looks its window up again with find().
class TrackedWindows {
 public:
  // The window's record, or null.
  TrackedWindow* find(HWND window) {
    for (TrackedWindow& record : records_)
      if (record.window == window) return &record;
    return nullptr;
  }

  // A new record at the end, at its lasting address. Throws std::bad_alloc, adding nothing.
  TrackedWindow& add(const TrackedWindow& record) { return records_.emplace_back(record); }

  void remove(const TrackedWindow& record) {
    records_.remove_if([&record](const TrackedWindow& kept) { return &kept == &record; });
  }
  void clear() { records_.clear(); }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::list<TrackedWindow> records_;
};
