// A host window that the bridge has subclassed, and why; and the records of all of them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <vector>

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
  // Iterates over the records themselves.
  class Iterator {
   public:
    using Base = std::vector<std::unique_ptr<TrackedWindow>>::const_iterator;
    explicit Iterator(Base base) : base_(base) {}
    TrackedWindow& operator*() const { return **base_; }
    TrackedWindow* operator->() const { return base_->get(); }
    Iterator& operator++() {
      ++base_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    Base base_;
  };

  // The window's record, or null.
  TrackedWindow* find(HWND window) const {
    for (const std::unique_ptr<TrackedWindow>& record : records_)
      if (record->window == window) return record.get();
    return nullptr;
  }

  // A new record at the end, at its lasting address. Throws std::bad_alloc, adding nothing.
  TrackedWindow& add(const TrackedWindow& record) {
    auto owned = std::make_unique<TrackedWindow>(record);
    TrackedWindow& added = *owned;
    records_.push_back(std::move(owned));
    return added;
  }

  void remove(const TrackedWindow& record) {
    std::erase_if(records_, [&record](const std::unique_ptr<TrackedWindow>& kept) { return kept.get() == &record; });
  }
  void clear() { records_.clear(); }

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  Iterator begin() const { return Iterator(records_.begin()); }
  Iterator end() const { return Iterator(records_.end()); }

 private:
  std::vector<std::unique_ptr<TrackedWindow>> records_;
};
