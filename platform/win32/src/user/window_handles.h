// The windows by handle. Handles step by 4 from the first and are never handed out twice, so a handle
// names a slot of its own: (handle - first) / 4. Windows too finds a window through an index into its
// handle table; here the index is the whole handle, so the table is kept in pages of slots, and a page
// (and a table of pages) is freed once every handle in it has been handed out and its window removed.
// Memory follows the windows alive, not the handles ever made: a window that lives long keeps only its
// own page, and the list of page tables grows by one entry per 262144 handles made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "window.h"

namespace win32::user {

class WindowHandles {
 public:
  explicit WindowHandles(std::uintptr_t firstHandle) : first_(firstHandle) {}

  // Gives the window the next handle and keeps it.
  HWND add(std::shared_ptr<Window> window);
  // Forgets the window of a handle that add gave.
  void remove(HWND handle);

  // Null for a handle that names no window, a removed one's included.
  Window* find(HWND handle) const {
    const std::shared_ptr<Window>* slot = slotOf(handle);
    return slot != nullptr ? slot->get() : nullptr;
  }
  // The window's own reference, which keeps its memory alive; empty for a handle that names no window.
  std::shared_ptr<Window> hold(HWND handle) const {
    const std::shared_ptr<Window>* slot = slotOf(handle);
    return slot != nullptr ? *slot : nullptr;
  }
  // The pages held now.
  std::size_t pages() const;

 private:
  static constexpr std::uintptr_t handleStep = 4;
  static constexpr unsigned indexBits = 9;  // per level: 512 slots a page, 512 pages a table
  static constexpr std::size_t levelSize = std::size_t{1} << indexBits;
  static constexpr std::uintptr_t levelMask = levelSize - 1;

  // `open`: the slots (pages) not yet handed out and released; at 0 the page (table) goes.
  struct Page {
    std::array<std::shared_ptr<Window>, levelSize> slots;
    std::size_t open = levelSize;
  };
  struct PageTable {
    std::array<std::unique_ptr<Page>, levelSize> pages;
    std::size_t open = levelSize;
  };

  const std::shared_ptr<Window>* slotOf(HWND handle) const {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(handle) - first_;
    const std::uintptr_t index = offset / handleStep;
    const std::uintptr_t table = index >> (2 * indexBits);
    if (offset % handleStep != 0 || table >= tables_.size() || !tables_[table]) {
      return nullptr;
    }
    const Page* page = tables_[table]->pages[(index >> indexBits) & levelMask].get();
    return page != nullptr ? &page->slots[index & levelMask] : nullptr;
  }

  std::uintptr_t first_;
  std::uintptr_t nextIndex_ = 0;
  std::vector<std::unique_ptr<PageTable>> tables_;
};

} // namespace win32::user
