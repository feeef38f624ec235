// For every control that received the UI font, the font it had just before (a null font stands for the
// system font), ascending by window handle.
//
// An apply pass records into it without allocating: the pass makes room for the most it can record when
// it begins, appends each record, and settles the records when it ends, in order with a later record of
// a window replacing an earlier one. Between passes the records are settled.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

struct PreviousFont {
  HWND window;
  HFONT font;
};

class PreviousFonts {
 public:
  // Room for `count` more records. Throws std::bad_alloc.
  void makeRoom(std::size_t count);
  // Within the room made.
  void record(HWND window, HFONT font) noexcept { entries_.push_back({window, font}); }
  void settle() noexcept;

  void clear() noexcept {
    entries_.clear();
    settled_ = 0;
  }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<PreviousFont> entries_;
  std::size_t settled_ = 0;  // the entries before this one are settled
};
